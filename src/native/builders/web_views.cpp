/*
 * Builds the dictionaries of web views. An ordinary one looks for a local page in the placed
 * package, the item's own HTML code, its label and the library, and falls back to the URL in the
 * label; its assets come from the page's folder or from the label. A scrollable one renders its
 * content to a picture and writes a page that shows it. Files made here carry the orientation in
 * their names, and a landscape file equal to its portrait twin is removed in favour of it. That
 * takes effect only if the portrait file has been written before.
 */
#include <cmath>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/links.h"
#include "host/media.h"
#include "host/progress.h"
#include "host/uri.h"
#include "native/alt_text.h"
#include "native/asset_files.h"
#include "native/assets/asset_folders.h"
#include "native/assets/item_pictures.h"
#include "native/assets/wrapper_pages.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/item_queries.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "shared/error_codes.h"
#include "shared/export_warnings.h"

namespace brod {
namespace {

using namespace property;

constexpr OverlayKind kKind = OverlayKind::kWebView;

/// A local page, and whether all the files in its folder belong to it.
struct WebPage {
  LXFile file;
  // Chooses where the assets come from: the whole folder of the page, or the label. It has to be
  // false for a page whose folder also holds files of others, or those would be listed as its
  // assets.
  bool ownsFolder = true;
};

/// The name of a file that the export makes for one orientation of the overlay. Each orientation
/// has its own, so that the landscape document cannot overwrite what the portrait one showed.
WideString OrientedName(const NTXOverlayParams& record, Orientation orientation,
                        WideView extension = {}) {
  return record.Id() + WideString(OrientationSuffix(orientation)) + WideString(extension);
}

// Files of different sizes are told apart without being opened. A file that is missing or cannot
// be opened counts as different, so in doubt both files are kept.
bool HaveSameBytes(const LXFile& a, const LXFile& b) {
  if (!a.IsFile() || !b.IsFile() || a.Size() != b.Size()) return false;
  const auto streamA = host::Files().OpenRead(a);
  const auto streamB = host::Files().OpenRead(b);
  if (!streamA || !streamB) return false;
  std::string blockA(kStreamBlockSize, '\0');
  std::string blockB(kStreamBlockSize, '\0');
  while (const std::size_t count = streamA->Read(blockA)) {
    if (streamB->Read(blockB) != count || blockA.compare(0, count, blockB, 0, count) != 0) {
      return false;
    }
  }
  // A count of zero ends the loop but need not mean the end of the file, so the files are alike
  // only if neither stream has failed.
  return !streamA->Failed() && !streamB->Failed();
}

/// A landscape file that holds just what the portrait one does gives way to it, so that an overlay
/// that is alike in both orientations names one file, and only one that differs is compared as
/// such.
LXFile ShareWithPortrait(const NTXOverlayParams& record, const LXFile& written) {
  if (record.context.orientation != Orientation::kLandscape) return written;
  const WideString ownPrefix = OrientedName(record, Orientation::kLandscape);
  const WideString name = written.Name();
  if (!name.starts_with(ownPrefix)) return written;
  // Only the prefix is exchanged. Whatever follows it, such as ".html", stays, and the twin is
  // looked for in the same folder.
  const LXFile portrait = written.Parent() / (OrientedName(record, Orientation::kPortrait) +
                                              name.substr(ownPrefix.size()));
  // Must precede the removal, which cannot be undone. From here on `written` may be gone, so
  // callers have to go on with the file that is returned.
  if (!HaveSameBytes(written, portrait)) return written;
  (void)host::Files().Remove(written);
  return portrait;
}

std::optional<LXFile> PreparePageFile(const NTXOverlayParams& record) {
  return PrepareAssetFile(record.context,
                          OrientedName(record, record.context.orientation, u".html"));
}

ErrorCode WriteHtmlSnippetFile(const NTXOverlayParams& record, WideView code,
                               std::optional<WebPage>& page) {
  const auto file = PreparePageFile(record);
  if (!file) return kCannotWriteFileErr;
  BROD_TRY(WriteHtmlWrapperPage(*file, code));
  page = {ShareWithPortrait(record, *file), /*ownsFolder=*/false};
  return kSuccess;
}

// Tries the file that the label names, then the search for an asset file, then the library. The
// first that exists is the page.
std::optional<WebPage> FindLabelledPage(const NTXOverlayParams& record,
                                        const ScriptLabelReader& label, MediaCache& cache) {
  LXFile file = ReadLabelFile(label, kURL);
  if (file.IsFile()) return WebPage{file};
  const auto uri = URI::Parse(ReadLabelPathString(label, kURL));
  // A scheme other than "file", such as "https", means that the content is remote, and ends the
  // search. Text without a scheme, or that does not parse, may still be the name of a local file
  // and is looked up below.
  if (uri && uri->scheme && uri->scheme != u"file") return std::nullopt;

  if (LocateAssetFile(label.item, file) && file.IsFile()) return WebPage{file};
  // A page from the library is taken by itself, without the files around it.
  if (const auto stored = ResolveLibraryMedia(record, cache)) return WebPage{*stored, false};
  return std::nullopt;
}

/// `page` stays empty for content that is not local.
ErrorCode FindWebPage(const NTXOverlayParams& record, const ScriptLabelReader& label,
                      MediaCache& cache, std::optional<WebPage>& page) {
  const HtmlItem html = host::Media().GetHtml(record.item).value_or(HtmlItem());
  // An item with a link location is treated as a placed package. Its HTML code is not used, even
  // when the unpacking fails; only the label is left to try then.
  if (host::Links().GetLocation({record.item})) {
    if (const auto start = UnpackPackagedItem(record, html.startFile, cache)) {
      page = {*start};
    } else {
      // The unpacking may have stopped because the user asked it to.
      BROD_TRY(host::CheckCancelled());
    }
  } else if (!html.code.empty()) {
    BROD_TRY(WriteHtmlSnippetFile(record, html.code, page));
  }
  // Reached with no page after a failed unpacking, and for an item with neither a link nor code. A
  // page found above is never replaced by the label's.
  if (!page) page = FindLabelledPage(record, label, cache);
  return kSuccess;
}

/// A web view that was placed from a package, which could not be unpacked or has no such start
/// page, names that package, so that the user knows which file to mend.
ErrorCode FailWithoutContent(const NTXOverlayParams& record) {
  // An item without a link gives an empty path, and the error then names no file.
  const LXFile package =
      host::Links().GetLocation({record.item}) ? host::Links().GetFile({record.item}) : LXFile();
  return ErrorUtils::TWFailWithSubject(kWebViewWithoutContentErr,
                                       package.HasPath() ? package.Path() : WideString());
}

}  // namespace

ErrorCode BuildWebViewOverlay(const PageBuild& build, const NTXOverlayParams& record,
                              ObjectPtr& out) {
  // An HTML item takes its label and bounds from its parent, the frame. The link and the HTML
  // content are still looked up by `record.item`.
  const UIDRef frame = record.subtype == NativeSubtype::kHtmlItem
                           ? host::Hierarchy().GetParent(record.item)
                           : record.item;
  const ScriptLabelReader label(frame);
  std::optional<WebPage> page;
  BROD_TRY(FindWebPage(record, label, build.mediaCache, page));

  out = NewDescription(build, u"WebView", record.Id(),
                       GetOverlayBounds(frame, record.context.articleWidth));
  AssetList assets;
  if (page) {
    SetDictFile(out, u"File", page->file);
    if (page->ownsFolder) {
      BROD_TRY(BuildAssetListFromFolder(out, kKind, page->file.Parent(), record.context, assets));
    } else {
      BROD_TRY(BuildAssetListFromLabel(out, kKind, frame, record.context, assets));
    }
  } else {
    // The URL is looked at only when there is no local page. If it does not verify either, there
    // is nothing left to show, and the build fails.
    const WideString url = ReadLabelPathString(label, kURL);
    if (!URI::VerifyURI(url)) return FailWithoutContent(record);
    SetDictString(out, u"URL", url);
  }
  // Set for a remote page too, where the list is empty.
  out->Set(u"AssetList", assets.Array());
  CopyLabels(label, out, kAutoStart, kAutoStartDelay, kUseTransparentBackground,
             kUserInteractionEnabled, kScaleContentToFit, kIsTrustedContent);
  AddAltTextToDictionary(out, record);
  return kSuccess;
}

ErrorCode BuildScrollableWebViewOverlay(const PageBuild& build, const NTXOverlayParams& record,
                                        ObjectPtr& out) {
  // Comes before the rendering, so that no pictures are made when the page has nowhere to go.
  const auto page = PreparePageFile(record);
  if (!page) return kFailure;
  const auto [frame, offset, size] = GetScrollGeometry(record);
  const bool startsInCorner =
      std::abs(frame.left - offset.x) < kTolerance && std::abs(frame.top - offset.y) < kTolerance;
  // Content away from the frame's corner gives a warning and does not stop the build.
  if (!startsInCorner && IsWebViewOverlayContainer(record.item)) {
    AddExportWarning(kInvalidScrollContentPositionWarning);
  }

  std::vector<ImageTileRecord> pictures;
  const WideString pictureName = OrientedName(record, record.context.orientation);
  // Blank pictures are kept, because the next step takes the first picture without asking whether
  // there is one.
  BROD_TRY(RenderContentToPngFiles({record.Child(), pictureName, size}, BlankPicture::kKeep,
                                   record.context, pictures));
  // The picture must be settled before the page that names it is written. If the pictures of both
  // orientations are alike, both pages name the portrait one. With equal sizes the pages can then
  // be alike too, and the same check below lets the landscape page give way as well.
  const LXFile image = ShareWithPortrait(record, pictures.front().file);
  BROD_TRY(WriteImageWrapperPage(*page, image.Name(), size));

  out = NewDescription(build, u"WebView", record.Id(), frame);
  // These settings are fixed for a page made here and are not read from the label.
  SetDictEntries(out, {{u"File", ShareWithPortrait(record, *page)},
                       {u"AssetList", ArrayOf({MakeAssetEntry(image, record.Id())})},
                       {u"UseTransparentBackground", true},
                       {u"UserInteractionEnabled", true},
                       {u"AutoStart", true},
                       {u"AutoStartDelay", 0.0},
                       {u"ScaleContentToFit", false}});
  AddAltTextToDictionary(out, record);
  return kSuccess;
}

}  // namespace brod
