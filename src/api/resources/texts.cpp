/*
 * Supplies the texts of messages, overlay types, commands and progress steps as a constant table
 * of keys and English wording. TextTable hands out a view of it and fills in nothing: the marks
 * ^1, ^2 and ^3 stay in the texts for the code that shows them.
 */
#include "api/resources/resources.h"

namespace brod {

// Two keys may have the same wording, as kScrollableContent and kScrollableContentLayer do. They
// are separate rows, so a change to one leaves the other as it was.
std::span<const TextResource> TextTable() {
  // Static storage keeps the rows alive after the return, which the span relies on. Mind the
  // blanks when editing: kBrod_OfTheLayout starts with one, and in "Page ^1^2 has" none stands
  // between the marks, so a text for ^2 has to bring its own. With 3 and the layout "A4" this
  // reads: Page 3 of the layout "A4" has a click action. An empty ^2 leaves no double blank.
  static constexpr TextResource kTexts[] = {
      {u"kArticleForgeExportFormatName", u"QLM Article"},
      {u"kBrod_InvalidScrollContentImagePosition",
       u"The content of a scrollable frame does not start at its top-left corner."},
      {u"kBrod_MatchingOverlaysIDWithDifferentDefinitionErr",
       u"Overlays with the same name have different settings in the two orientations."},
      {u"kBrod_FolderFileIsNoPicture",
       u"^1: it is not a PNG, JPEG or GIF picture, and the overlay leaves it out"},
      {u"kBrod_OfTheLayout", u" of the layout \"^1\""},
      {u"kBrod_WaitingForAssetFolder", u"Waiting for another export that uses ^1..."},
      {u"kBrod_PageClickEventNotSupportedError",
       u"Page ^1^2 has a click action, which an HTML article cannot run."},
      {u"kBrod_UnsupportedOverlayErrorString",
       u"Page ^1^2 has an overlay that an HTML article cannot show: ^3."},
      {u"kImagePan", u"Image Pan"},
      {u"kPanorama", u"Panorama"},
      {u"kScrollableContent", u"Scrollable Content"},
      {u"kUnknownOverlayType", u"Unknown Overlay"},
      {u"kBrodClearOverlayCmd", u"Clear Overlay"},
      {u"kBrodResetOverlayDefaultsCmd", u"Reset Overlay"},
      {u"kBrodLXPackageOverlaysProgressText", u"Copying the overlay assets"},
      {u"kBrodLXPackageMissingOverlayAssetsMsg",
       u"Overlay assets cannot be found, and the package will lack them. See page ^1."},
      {u"kBrodLXPackageBookMissingOverlayAssetsMsg",
       u"Overlay assets of ^1 cannot be found, and the package will lack them. See page ^2."},
      {u"kBrodProgress_AddingFileToPackage", u"Adding ^1 to the package"},
      {u"kBrodProgress_ExportingToPDF", u"Exporting to PDF"},
      {u"kBrodProgress_ExportingToPDFTile", u"Exporting PDF tile ^1"},
      {u"kBrodProgress_ExportingVellum", u"Exporting the article"},
      {u"kScrollableContentLayer", u"Scrollable Content"},
      {u"kBrodProgress_GatheringOverlays", u"Gathering the overlays"},
      {u"kBrodProgress_OptimizingLinks", u"Optimizing the links"},
      {u"kBrodProgress_ProcessingPortraitDoc", u"Processing the portrait document"},
      {u"kBrodProgress_ProcessingLandscapeDoc", u"Processing the landscape document"},
      {u"kBrodProgress_ProcessingDocument", u"Processing the document"},
      {u"kBrodProgress_ProcessingLayouts", u"Processing the layouts"},
      {u"kBrodProgress_LayoutWithName", u"Layout ^1"},
      {u"kBrodProgress_SpreadsStr", u"Processing the pages"},
      {u"kBrodProgress_SpreadNumberStr", u"Page ^1"},
      {u"kBrodProgress_ProcessingAssets", u"Processing the assets"},
      {u"kBrodProgress_ProcessingAssetDep", u"Processing the files that the assets need"},
      {u"kBrodProgress_ProcessingMetadata", u"Processing the metadata"},
      {u"kBrodProgress_ProcessingOverlays", u"Processing the overlays"},
      {u"kBrodProgress_PackagingVellum", u"Packaging the article"},
  };
  // The span takes its length from the array, so a new row needs no count to be changed.
  return kTexts;
}

}  // namespace brod
