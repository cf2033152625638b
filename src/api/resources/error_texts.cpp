/*
 * Pairs the plug-in's error, warning and alert codes with the text that explains them to the user.
 * The table is constant data that the plug-in hands to the host among its resources, so nothing is
 * computed or filled in here. Each text has to make sense alone, because it cannot name the file,
 * page or overlay concerned. Where such a detail matters, the calling code builds its own message,
 * as the packaging responder does with its list of pages.
 */
#include "api/resources/resources.h"
#include "shared/error_codes.h"

namespace brod {

// Each text tells a designer what is wrong, and then what to do about it.
std::span<const ErrorTextResource> ErrorTextTable() {
  // Some texts quote limits that are tested elsewhere, such as 1 pixel, 4 GB, 65,534 files or the
  // viewer versions 20.0.0 to 35.0.0, and they have to change along with those tests. The two
  // package limits follow from the ZIP format without its 64-bit extensions. Its file count has 16
  // bits and the highest value, 65,535, is kept as a mark for those extensions, which leaves
  // 65,534. Its sizes and offsets have 32 bits, which end just below 4 GB. Neighbouring literals
  // are joined without a gap, so a piece that continues needs its own space at the end.
  static constexpr ErrorTextResource kTexts[] = {
      {kInvalidHeightErr,
       u"The article's height is missing or too small. Give a height of at least 1 pixel."},
      {kInvalidWidthErr,
       u"The article's width is missing or too small. Give a width of at least 1 pixel."},
      {kInvalidJpegQualityErr,
       u"The JPEG quality is not known. Use minimum, low, medium, high or maximum."},
      {kInvalidArgumentErr,
       u"An export option or an overlay setting is missing or not valid. Check the format, the "
       u"sizes and resolutions, and the overlays' settings."},
      {kOverlayKindMismatchErr,
       u"Two overlays of different kinds have the same name. Rename one of them."},
      {kAssetUnreadableErr,
       u"A file that the article needs is missing or is not a readable image, or an overlay's "
       u"address is not valid. Check the overlays' files and addresses."},
      {kAssetNotFoundErr,
       u"An overlay's file or folder cannot be found. Check the paths in the overlays' settings."},
      {kUnsupportedPlaceholderErr,
       u"A placeholder file describes an overlay that is not supported, or a button for a "
       u"slideshow that does not exist. Replace the placeholder."},
      {kCannotWriteFileErr,
       u"A file or a temporary folder cannot be written. Check that the disk has room and that you "
       u"may write there."},
      {kInvalidSmoothScrollingErr,
       u"The smooth scrolling setting is not known. Use none, vertical, horizontal or always."},
      {kLinkedArticleNotFoundErr,
       u"A link to another article finds no document beside its placeholder file. Put the "
       u"placeholder in that article's folder."},
      {kInvalidSpreadsErr,
       u"The chosen spreads are not in the document. Use \"all\", or a spread's index counted from "
       u"0."},
      {kCannotBuildOverlayErr,
       u"A button or hyperlink cannot be made into an overlay. Check its states, and that its "
       u"destination still exists."},
      {kNotAMultiStateObjectErr,
       u"A slideshow is not a multi-state object. Make it one, or remove its slideshow settings."},
      {kInvalidContentStackIDErr,
       u"The article has no ID. Give a content stack ID that is not empty."},
      {kInvalidTocImageErr,
       u"The table-of-contents image cannot be read. Choose a PNG, JPEG or GIF file."},
      {kInvalidAssetEntryErr,
       u"An asset of the request has no usable file or path. Give each asset a file, and a "
       u"relative path that stays inside the article."},
      {kUnequalPageSizesErr,
       u"The document's pages are not all the same size. Make them equal, or export one layout."},
      {kMixedAssetTypesErr,
       u"The article's pages are of different types. Use only images, only PDF or only web pages."},
      {kCannotCreatePackageErr,
       u"The package or one of its documents cannot be written. Check that the folder exists, that "
       u"you may write there and that the disk has room."},
      {kCannotOpenArticleErr,
       u"An article package cannot be opened. Check that it is whole, or export it again."},
      {kCannotAddToPackageErr,
       u"A file cannot be stored in the package. Check that the disk has room, that the package "
       u"stays below 4 GB and that no two different files have the same name."},
      {kInvalidArticleIndexErr,
       u"An article's index is missing or damaged. Export the article again, for viewer 32.0.0 or "
       u"earlier."},
      {kCannotClosePackageErr, u"The package cannot be finished. Check that the disk has room."},
      {kNoCoverImageErr,
       u"The first article has no page image to serve as the cover. Put an article of PNG or JPEG "
       u"pages first."},
      {kMissingContentStackIDErr,
       u"An article has no ID. Export it again with a content stack ID."},
      {kCannotWriteManifestErr,
       u"The publication's index cannot be written. Check that you may write to the output "
       u"folder."},
      {kCannotRewriteLinksErr,
       u"An article's links cannot be updated, because its index is damaged. Export the article "
       u"again."},
      {kCannotWritePropertyListErr,
       u"The property list cannot be written. Check that every article is a whole package and that "
       u"you may write to the output folder."},
      {kCannotOpenOutputFolderErr,
       u"The output folder cannot be created or opened. Choose a folder that you may write to."},
      {kCannotCopyArticleErr,
       u"An article cannot be copied into the publication. Check that the disk has room and that "
       u"no two articles have the same file name."},
      {kNoMetadataErr,
       u"The publication has no metadata. Give at least its magazine title and its number."},
      {kInvalidJobErr,
       u"The publication has no articles, or its binding direction is not valid. Add an article, "
       u"and bind left or right."},
      {kArticleNotFoundErr, u"An article file does not exist. Check its path, or export it first."},
      {kCannotCreateTemporaryFileErr,
       u"A temporary package cannot be written. Check that the disk has room."},
      {kCannotCreateWorkFolderErr,
       u"A folder for the export cannot be created. Check that the disk has room and that you may "
       u"write there."},
      {kEmptyArticleIDErr, u"An article has an empty ID. Export it again with a content stack ID."},
      {kMissingMagazineTitleErr,
       u"The publication has no magazine title. Add one to its metadata."},
      {kMissingVellumNumberErr, u"The publication has no number. Add one to its metadata."},
      {kFolderNotFoundErr, u"A folder to add to the publication does not exist. Check its path."},
      {kNotAFolderErr,
       u"What is to be added to the publication as a folder is a file. Choose a folder."},
      {kCannotCreateFolderErr,
       u"A folder cannot be created. Check that you may write there and that no file has its "
       u"name."},
      {kCannotCopyFileErr,
       u"A file cannot be copied. Check that it can be read, that the disk has room and that no "
       u"other file is in its place."},
      {kSmoothScrollingNeedsOnePageErr,
       u"Smooth scrolling needs a layout of one page. Join the pages into one long page, or turn "
       u"smooth scrolling off."},
      {kMultiPageSpreadErr,
       u"A spread has more than one page. Give each page a spread of its own."},
      {kNoPageForTocErr,
       u"There is no page to make the table-of-contents image from. Add a page, or choose an "
       u"image."},
      {kPanSmallerThanViewportErr,
       u"The picture of an image pan is smaller than its frame. Use a larger picture or a smaller "
       u"frame."},
      {kExporterFailedErr,
       u"The HTML or PDF file cannot be written. Check that the disk has room."},
      {kPageSizeMismatchErr,
       u"The pages do not have the article's proportions. Choose a size with the pages' aspect "
       u"ratio, or turn smooth scrolling on for a long page."},
      {kJobOrientationMismatchErr,
       u"Not every article has the publication's orientation. Export the articles in that "
       u"orientation, or change the publication's."},
      {kArticleOrientationConflictErr,
       u"One article is portrait only and another is landscape only. Export them in a common "
       u"orientation."},
      {kInvalidMediaLocationErr,
       u"An audio or video overlay has neither a file nor a whole address. Place its file again, "
       u"or give an address that starts with its scheme."},
      {kWebViewWithoutContentErr,
       u"A web view has nothing to show. Give it a web address or an HTML file."},
      {kDuplicateContentStackIDErr,
       u"Two articles have the same ID. Give each its own content stack ID."},
      {kIllegalContentStackIDErr,
       u"An article's ID holds a character that is not allowed. Use letters, digits, spaces, \"-\" "
       u"and \"_\"."},
      {kInvalidScrollContentPositionWarning,
       u"The content of a scrollable frame does not start at its top-left corner. Move it there."},
      {kUnsupportedTargetDimensionErr,
       u"Not every article has the publication's size. Export the articles at that size."},
      {kNoCommonDimensionErr, u"The articles have no size in common. Export them all at one size."},
      {kInvalidNarrowDimensionErr,
       u"The article's shorter side is missing or too small. Give at least 1 pixel."},
      {kInvalidWideDimensionErr,
       u"The article's longer side is missing or too small. Give at least 1 pixel."},
      {kArticleWithoutDimensionsErr, u"An article does not say what size it is. Export it again."},
      {kInvalidLinkDestinationErr,
       u"A hyperlink leads to a place that an article cannot link to. Link to a page or to a web "
       u"address."},
      {kCannotCreateOutputFolderErr,
       u"The folder of the output file cannot be created. Choose a place that you may write to."},
      {kOverlayDefinitionsDifferWarning,
       u"Overlays with the same name have different settings in the two orientations. Make the "
       u"settings equal, or rename one."},
      {kEmptyPortraitLayoutErr, u"The layout to export has no pages. Check the layout's name."},
      {kEmptyLandscapeLayoutErr, u"The landscape layout has no pages. Check the layout's name."},
      {kUnequalLayoutPageSizesErr,
       u"The layout's pages are not all the same size. Make them equal."},
      {kButtonWithoutImageErr,
       u"A button has no picture for its normal state. Give that state something to show."},
      {kEmptyStateWarning,
       u"A state of a multi-state object shows nothing. Add content to it, or remove it."},
      {kHtmlWithSmoothScrollingErr,
       u"An HTML article cannot use smooth scrolling. Turn it off, or choose another format."},
      {kHtmlFlattenedErr,
       u"An HTML article cannot be flattened. Turn flattening off, or choose another format."},
      {kInvalidLayoutsErr,
       u"A layout's name is empty or names no layout of the document. Check the list of layouts."},
      {kFontNotEmbeddedWarning,
       u"A font cannot be embedded in the article. Readers will see another font in its place."},
      {kFontRestrictedWarning,
       u"A font's licence does not allow it to be embedded. Use another font."},
      {kFontMissingWarning, u"A font is missing. Install it, or use another font."},
      {kMissingOverlayAssetsAlert,
       u"Some files of the document's overlays cannot be found, and will not be in the package. "
       u"Check the overlays' settings."},
      {kBookMissingOverlayAssetsAlert,
       u"Some files of the overlays in the book cannot be found, and will not be in the package. "
       u"Check the overlays' settings."},
      {kHtmlFormatNotAllowedErr,
       u"This kind of export cannot make an HTML article. Choose PDF, PNG or JPEG, or use the HTML "
       u"export."},
      {kHtmlPageWithoutLayoutPolicyErr,
       u"A page has no layout policy, which an HTML article needs. Give every page one."},
      {kInvalidVersionErr, u"A version is not valid. Write it as three numbers, such as 35.0.0."},
      {kUnknownViewerVersionErr,
       u"The target viewer version is not known. Use one from 20.0.0 to 35.0.0."},
      {kHdFolderMismatchErr,
       u"An overlay's \"HD\" folder does not match its asset folder. Give it one image of the same "
       u"name for each asset."},
      {kHdImageSizeErr,
       u"An image in an overlay's \"HD\" folder is not twice the size of its counterpart. Resize "
       u"it."},
      {kTooManyPackageItemsErr,
       u"The package would hold more than 65,534 files, which a ZIP file without extensions cannot "
       u"list. Put fewer files in the article, or export it to a folder."},
      {kUnsupportedHtmlOverlayWarning,
       u"An HTML article cannot show this kind of overlay. Replace it, or choose another format."},
      {kPageClickNotSupportedWarning,
       u"An HTML article cannot react to a click on the page itself. Put the action on a button."},
      {kTrustedContentClearedWarning,
       u"Only an HTML article can be trusted content, so this one is not marked as such."},
      {kNoOutputFileErr, u"There is no file to export to. Choose one."},
      {kNoDocumentErr, u"There is no document to export. Open one and try again."},
      {kNoPreferencesDialogErr,
       u"The export options cannot be shown. Restart the application and try again."},
      {kGeneratedAssetTakenErr,
       u"The folder for generated assets holds a file of this name that no export made. Move it, "
       u"or choose another folder."},
      {kOutputFolderFileTakenErr,
       u"The folder holds a file of this name that no export into it wrote. Move it, or choose "
       u"another folder."},
  };
  // The entries are looked up by their code and not by their position as far as this table goes:
  // each carries its code beside its text, so one can be added or moved without renumbering the
  // others. The array is static because the returned view refers to it after the call.
  return kTexts;
}

}  // namespace brod
