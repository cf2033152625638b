#include <cmath>

#include "host/hierarchy.h"
#include "host/links.h"
#include "host/media.h"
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
#include "shared/error_codes.h"
#include "shared/export_warnings.h"

namespace brod {
namespace {

using namespace property;

constexpr OverlayKind kKind = OverlayKind::kWebView;

/// A local page, and whether all the files in its folder belong to it.
struct WebPage {
  LXFile file;
  bool ownsFolder = true;
};

std::optional<LXFile> PreparePageFile(const NTXOverlayParams& record) {
  return PrepareAssetFile(record.context, record.Id() + u".html");
}

ErrorCode WriteHtmlSnippetFile(const NTXOverlayParams& record, WideView code,
                               std::optional<WebPage>& page) {
  const auto file = PreparePageFile(record);
  if (!file) return kCannotWriteFileErr;
  BROD_TRY(WriteHtmlWrapperPage(*file, code));
  page = {*file, /*ownsFolder=*/false};
  return kSuccess;
}

std::optional<WebPage> FindLabelledPage(const NTXOverlayParams& record,
                                        const ScriptLabelReader& label, MediaCache& cache) {
  LXFile file = ReadLabelFile(label, kURL);
  if (file.IsFile()) return WebPage{file};
  const auto uri = URI::Parse(ReadLabelPathString(label, kURL));
  if (uri && uri->scheme && uri->scheme != u"file") return std::nullopt;

  if (LocateAssetFile(label.item, file) && file.IsFile()) return WebPage{file};
  if (const auto stored = ResolveLibraryMedia(record, cache)) return WebPage{*stored, false};
  return std::nullopt;
}

/// `page` stays empty for content that is not local.
ErrorCode FindWebPage(const NTXOverlayParams& record, const ScriptLabelReader& label,
                      MediaCache& cache, std::optional<WebPage>& page) {
  const HtmlItem html = host::Media().GetHtml(record.item).value_or(HtmlItem());
  if (host::Links().GetLocation({record.item})) {
    if (const auto start = UnpackPackagedItem(record, html.startFile, cache)) page = {*start};
  } else if (!html.code.empty()) {
    BROD_TRY(WriteHtmlSnippetFile(record, html.code, page));
  }
  if (!page) page = FindLabelledPage(record, label, cache);
  return kSuccess;
}

}  // namespace

ErrorCode BuildWebViewOverlay(const PageBuild& build, const NTXOverlayParams& record,
                              ObjectPtr& out) {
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
    const WideString url = ReadLabelPathString(label, kURL);
    if (!URI::VerifyURI(url)) return kWebViewWithoutContentErr;
    SetDictString(out, u"URL", url);
  }
  out->Set(u"AssetList", assets.Array());
  CopyLabels(label, out, kAutoStart, kAutoStartDelay, kUseTransparentBackground,
             kUserInteractionEnabled, kScaleContentToFit, kIsTrustedContent);
  AddAltTextToDictionary(out, record);
  return kSuccess;
}

ErrorCode BuildScrollableWebViewOverlay(const PageBuild& build, const NTXOverlayParams& record,
                                        ObjectPtr& out) {
  const auto page = PreparePageFile(record);
  if (!page) return kFailure;
  const auto [frame, offset, size] = GetScrollGeometry(record);
  const bool startsInCorner =
      std::abs(frame.left - offset.x) < kTolerance && std::abs(frame.top - offset.y) < kTolerance;
  if (!startsInCorner && IsWebViewOverlayContainer(record.item)) {
    AddExportWarning(kInvalidScrollContentPositionWarning);
  }

  std::vector<ImageTileRecord> pictures;
  BROD_TRY(RenderContentToPngFiles({record.Child(), record.Id(), size}, BlankPicture::kKeep,
                                   record.context, pictures));
  const LXFile& image = pictures.front().file;
  BROD_TRY(WriteImageWrapperPage(*page, image.Name(), size));

  out = NewDescription(build, u"WebView", record.Id(), frame);
  SetDictEntries(out, {{u"File", *page},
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
