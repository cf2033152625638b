/*
 * Walks the page items of a document, decides which overlay kind each one is, and sorts those that
 * need files into found and missing. The kind comes from the item's label or, failing that, from a
 * sound in its frame, and it also chooses the label property that names the files. Items that need
 * no files or take no part in the packaging are dropped before any lookup, so they cannot count as
 * missing. A missing file is no error here: only its page's name is kept, and the caller decides
 * whether to go on.
 */
#include "api/packaging/overlay_asset_search.h"

#include "api/document_items.h"
#include "host/hierarchy.h"
#include "host/media.h"
#include "host/uri.h"
#include "native/asset_files.h"
#include "native/item_queries.h"
#include "overlays/overlay_properties.h"
#include "shared/page_item_geometry.h"

namespace brod {
namespace {

/// A placed sound is audio without saying so, and its label may name button images all the same.
OverlayKind KindOf(const ScriptLabelReader& label) {
  const OverlayKind declared = GetOverlayKindFromLabel(label);
  if (declared != OverlayKind::kNone) return declared;
  const UIDRef inFrame = host::Media().GetMediaInFrame(label.item);
  // The label may be on a frame around the sound or on the sound itself, so the item stands in
  // when the frame yields no medium.
  const bool isSound =
      host::Hierarchy().GetKind(inFrame ? inFrame : label.item) == ItemKind::kSound;
  return isSound ? OverlayKind::kAudio : OverlayKind::kNone;
}

bool IsLocalAddress(WideView url) {
  const auto uri = URI::Parse(url);
  // An address that cannot be parsed counts as local, as does one without a scheme:
  // "pages/index.html" and a "file" address are local, an "https" one is not. An empty address is
  // not local, so a web view without one is not reported as missing.
  return !url.empty() && (!uri || !uri->scheme || uri->scheme == u"file");
}

bool NeedsAssets(const ScriptLabelReader& label, OverlayKind kind) {
  switch (kind) {
    case OverlayKind::kPanorama:
    case OverlayKind::kThreeSixty:
      return true;
    case OverlayKind::kAudio:
      return HasLabelValue(label, property::kAssetList);
    case OverlayKind::kWebView:
      // The address test lets a web view through even when its file does not exist. Without it a
      // broken local path would be skipped silently instead of reaching the list of missing
      // assets.
      return !IsWebViewOverlayContainer(label.item) &&
             (ReadLabelFile(label, property::kURL).Exists() ||
              IsLocalAddress(ReadLabelPathString(label, property::kURL)));
    default:
      return false;
  }
}

std::optional<LXFile> ResolveAssetPath(const ScriptLabelReader& label, OverlayKind kind) {
  LXFile file = ReadLabelFile(label, AssetPropertyOf(kind));
  return LocateAssetFile(label.item, file) ? std::optional(file) : std::nullopt;
}

/// Among several layouts, a page goes by its layout's name too: "Wide:3".
TWString NameOwnerPage(const IDocument& document, UIDRef item) {
  const UIDRef page = host::Hierarchy().GetOwnerPage(item);
  TWString name = document.GetPageName(page);
  const auto index = document.GetPageIndex(page);
  if (!index || CountNamedListEntries(document) < 2) return name;

  for (const DocumentLayout& layout : document.GetLayouts()) {
    // Only the upper end of the range is tested, which relies on the layouts coming in page order.
    // With layouts of three pages each from 0 and 3, index 4 passes the first (4 >= 3) and stops
    // at the second (4 < 6).
    if (*index >= layout.firstPage + layout.pageCount) continue;
    return layout.name.empty() ? name : layout.name + u':' + name;
  }
  return name;
}

void RecordMissingOverlayAsset(const IDocument& document, UIDRef item,
                               DocumentOverlayAssets& assets) {
  assets.pagesWithMissingAssets.insert(NameOwnerPage(document, item));
}

}  // namespace

DocumentOverlayAssets CollectOverlayAssets(const IDocument& document,
                                           const PackageOptions& options) {
  DocumentOverlayAssets assets;
  for (const UIDRef item : CollectDocumentPageItems(document)) {
    const ScriptLabelReader label(item);
    const OverlayKind kind = KindOf(label);
    // The kind is tested first, so the host is asked only about items that have files to bring.
    if (!NeedsAssets(label, kind) || !host::PackageUtils().TakesPart(item, options)) continue;

    if (const auto file = ResolveAssetPath(label, kind)) {
      assets.found.push_back({item, kind, *file});
    } else {
      RecordMissingOverlayAsset(document, item, assets);
    }
  }
  return assets;
}

const FileProperty& AssetPropertyOf(OverlayKind kind) {
  return kind == OverlayKind::kWebView ? property::kURL : property::kAssetList;
}

}  // namespace brod
