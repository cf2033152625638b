/*
 * Exports a document as XHTML and enters the outcome in the article context as web assets,
 * dependencies, media flags and metadata. ExportDocumentToHtml runs the steps in order:
 * ExportLayoutHtml fills the context's result and the list of written files, and AddWebAssets and
 * AddDependencies then build on these. A document that serves both orientations is exported once
 * and yields two assets that share one main file. WriteEncryptionManifest is a separate step that
 * BuildArticle takes after the documents, when the result's fonts are known.
 */
#include "export/driver/html_export.h"

#include <algorithm>

#include "export/driver/article_metadata.h"
#include "export/driver/asset_names.h"
#include "export/driver/layout_pages.h"
#include "export/driver/page_raster.h"
#include "export/driver/provider_calls.h"
#include "export/package/package_paths.h"
#include "host/file_system.h"
#include "html/export_session.h"
#include "html/item_questions.h"
#include "html/package_files.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

// Alternate layouts replace the two orientation layouts altogether. Otherwise empty names are
// dropped, so the list may come out empty, and a name used for both orientations stays in it
// twice.
std::vector<WideString> LayoutNamesToExport(const ArticleExportOptions& options) {
  if (!options.AlternateLayouts.empty()) return options.AlternateLayouts;
  std::vector<WideString> names{options.PortraitLayout, options.LandscapeLayout};
  std::erase(names, WideString());
  return names;
}

// True as soon as one page of the layout has its layout policy switched off.
bool LayoutHasZeroPageValue(const IDocument& document, WideView layout) {
  return std::ranges::any_of(CollectSpreadItems(document, layout), [&](UIDRef page) {
    return document.GetLayoutPolicy(page) == PageLayoutPolicy::kOff;
  });
}

// Takes the layouts by value because it may add a name to its own copy. The existence of the named
// layouts is settled before the policies of their pages are looked at.
ErrorCode CheckHtmlExport(const ArticleExportOptions& options, const IDocument& document,
                          std::vector<WideString> layouts) {
  if (options.SmoothScrolling != SmoothScrolling::kNone) return kHtmlWithSmoothScrollingErr;
  if (options.IsFlattened) return kHtmlFlattenedErr;
  for (const WideString& layout : layouts) {
    if (!layout.empty() && !FirstLayoutPage(document, layout)) return kInvalidLayoutsErr;
  }
  // Without this entry an export that names no layout would skip the policy check below. The empty
  // name makes the loop run once, for the document's unnamed choice of pages.
  if (layouts.empty()) layouts.emplace_back();
  for (const WideString& layout : layouts) {
    if (LayoutHasZeroPageValue(document, layout)) return kHtmlPageWithoutLayoutPolicyErr;
  }
  return kSuccess;
}

// The spreads keep the order of the layout names, so the first one, which may become the scrubber
// image, comes from the first layout that has spreads.
SpreadIndexList CollectAlternateLayoutSpreadIndices(const IDocument& document,
                                                    const std::vector<WideString>& layouts) {
  SpreadIndexList spreads;
  for (const WideString& layout : layouts) {
    const SpreadIndexList more = CollectLayoutSpreadIndices(document, layout);
    spreads.insert(spreads.end(), more.begin(), more.end());
  }
  return spreads;
}

PerOrientation<SpreadIndexList> SplitSpreadsByOrientation(const IDocument& document,
                                                          const SpreadIndexList& spreads) {
  PerOrientation<SpreadIndexList> split;
  for (const std::int32_t spread : spreads) {
    // The first page decides for its whole spread. A square page counts as portrait, and so does
    // one that is wider by no more than the tolerance: 768 by 1024 goes to portrait, and 1024 by
    // 768 to landscape while the tolerance is below 256.
    const TWRect page = GetItemBoundsByPreference(FirstPageOfSpread(document, spread));
    (page.Width() <= page.Height() + kTolerance ? split.portrait : split.landscape)
        .push_back(spread);
  }
  return split;
}

/// The spreads that stand for each orientation.
PerOrientation<SpreadIndexList> ChooseSpreads(const ArticleExportContext& context,
                                              const IDocument& document, bool sameDocument) {
  const ArticleExportOptions& options = context.request->options;
  PerOrientation<SpreadIndexList> lists;
  for (const Orientation orientation : kOrientations) {
    const WideString& layout = options.Layout(orientation);
    if (!layout.empty()) lists[orientation] = CollectLayoutSpreadIndices(document, layout);
  }
  // One orientation layout with spreads is enough to settle the choice. The other list then stays
  // empty, and its asset goes without a scrubber.
  if (!lists.portrait.empty() || !lists.landscape.empty()) return lists;

  // The fallbacks are the alternate layouts and then the spreads found for an empty layout name.
  SpreadIndexList spreads = CollectAlternateLayoutSpreadIndices(document, options.AlternateLayouts);
  if (spreads.empty()) spreads = CollectLayoutSpreadIndices(document, {});
  // A shared document is exported in a single pass, so both lists have to be filled now. A
  // document of its own gives its spreads to the current orientation.
  if (sameDocument) return SplitSpreadsByOrientation(document, spreads);
  lists[context.currentOrientation] = std::move(spreads);
  return lists;
}

/// An article does without a scrubber image that cannot be drawn. One that cannot be written is a
/// failure like any other write's.
ErrorCode AddHtmlScrubber(ArticleExportContext& context, const IDocument& document, Asset& asset,
                          const SpreadIndexList& spreads) {
  if (spreads.empty()) return kSuccess;
  // The renderer learns the orientation from the context alone. For a shared document the asset
  // may be the landscape one while the context still says portrait, so it is switched for the
  // drawing and put back on each return.
  const Orientation earlier = std::exchange(context.currentOrientation, asset.orientation);
  const ScopeExit restore([&] { context.currentOrientation = earlier; });

  // The list holds indices into the document's spreads, and the first of them stands for the whole
  // orientation.
  const UIDRef spread = document.GetSpreads()[static_cast<std::size_t>(spreads.front())];
  const PixelSize size = context.imageSizes[asset.orientation].scrubber;
  std::vector<LXFile> files;
  const ErrorCode code =
      RenderPageRaster(context, {spread, DrawPass::kScrubber, size, TallImageMode::kExact}, &files);
  if (code != kSuccess) return code == kCannotWriteFileErr ? code : kSuccess;
  // The size is read back from the written file, so the rendition states what was really drawn and
  // not what was asked for.
  const std::optional<PixelSize> drawn = ReadImageFileDimensions(files.front());
  if (!drawn) return kAssetUnreadableErr;
  asset.AddRendition(RenditionRole::kScrubber, {.file = files.front(),
                                                .type = AssetType::kRaster,
                                                .size = *drawn,
                                                .includesOverlays = true});
  return kSuccess;
}

ErrorCode AddWebAssets(ArticleExportContext& context, const IDocument& document,
                       bool sameDocument) {
  const PerOrientation<SpreadIndexList> spreads = ChooseSpreads(context, document, sameDocument);
  for (const Orientation orientation : kOrientations) {
    // Separate documents add one asset per call, for the current orientation. A shared one passes
    // this test for both, since no second call follows.
    if (!sameDocument && orientation != context.currentOrientation) continue;
    Asset asset{.orientation = orientation,
                .main = {.file = context.result->OpfFile,
                         .type = AssetType::kWeb,
                         .size = context.imageSizes[orientation].page,
                         .pagination = Pagination::kWsdk}};
    // The scrubber has to be attached before the asset is moved into the context.
    BROD_TRY(AddHtmlScrubber(context, document, asset, spreads[orientation]));
    BROD_TRY(context.AddAsset(std::move(asset)));
  }
  return kSuccess;
}

ErrorCode AddDependencies(ArticleExportContext& context, const std::vector<WrittenFile>& written) {
  const auto exported = CollectExportedFiles(*context.result, written);
  if (!exported) return kFailure;
  const LXFile root = context.result->HtmlFile.Parent();
  for (const auto& [file, compress] : *exported) {
    // Paths are relative to the folder of the HTML file, and a file outside it goes by its bare
    // name. With the root at work, work/images/a.png becomes images/a.png, while other/b.css
    // becomes b.css.
    context.assetDependencies.push_back(
        {file, RelativePathUnder(root, file).value_or(KPath(file.Name())), compress});
  }
  // These records bring their own package paths, which are used unchanged.
  for (const WrittenFile& record : written) {
    context.assetDependencies.push_back({record.file, record.path, record.compress});
  }
  return kSuccess;
}

/// The metadata tells of what the HTML holds, as the overlays tell of it for the other formats.
void NoteHtmlMedia(ArticleExportContext& context, const IDocument& document,
                   const std::vector<WideString>& layouts) {
  // With no layout named the loop below adds nothing, so the pages are collected here under the
  // empty name.
  UIDList pages = layouts.empty() ? CollectSpreadItems(document, {}) : UIDList();
  for (const WideString& layout : layouts) {
    const UIDList more = CollectSpreadItems(document, layout);
    pages.insert(pages.end(), more.begin(), more.end());
  }
  const HtmlArticleMedia media = FindHtmlArticleMedia(pages, context.result->GenerateLoomOverlays);
  const std::pair<bool, WideView> flags[] = {{media.audio, metadata_key::kHasAudio},
                                             {media.video, metadata_key::kHasVideo},
                                             {media.slideshow, metadata_key::kHasSlideshow}};
  for (const auto& [found, key] : flags) {
    // Flags are set but not cleared here, so a second document without audio does not undo what
    // the first one reported.
    if (found) context.metadata.SetBoolean(key, true);
  }
}

}  // namespace

ErrorCode ExportDocumentToHtml(ArticleExportContext& context, IDocument& document,
                               bool sameDocument) {
  IHtmlUtils& library = host::HtmlUtils();
  // The setting belongs to a library object that outlives this call. Its earlier value is captured
  // before the change and restored on each return, errors included.
  const ScopeExit restore(
      [&, earlier = library.WritesPageTemplates()] { library.SetWritesPageTemplates(earlier); });
  library.SetWritesPageTemplates(true);

  BROD_TRY(NotifyBeginDocument(context, document));
  const ArticleExportOptions& options = context.request->options;
  const HtmlExportRequest request{LayoutNamesToExport(options), options, context.articleName};
  BROD_TRY(CheckHtmlExport(options, document, request.layoutNames));
  // The steps below dereference the result, so a caller that passed none has to be turned away
  // here.
  if (!context.result) return kHtmlFormatNotAllowedErr;

  // Spreads are not walked one by one on this path, so the ordinal is set once for the document.
  context.currentSpreadOrdinal = 1;
  std::vector<WrittenFile> written;
  // Must come before the next two steps: it fills the result and the written files that they turn
  // into assets and dependencies.
  BROD_TRY(ExportLayoutHtml(document, MakeDocumentAssetFile(context, u".xhtml"), request, written,
                            *context.result));
  BROD_TRY(AddWebAssets(context, document, sameDocument));
  BROD_TRY(AddDependencies(context, written));
  NoteHtmlMedia(context, document, request.layoutNames);
  CopyDocumentMetadata(context, document);
  return NotifyEndDocument(context, document);
}

ErrorCode WriteEncryptionManifest(ArticleExportContext& context,
                                  const std::vector<ArticleExportResult::Font>& fonts) {
  // The work folder may be a path that is not a folder, in which case its parent serves as the
  // base.
  const LXFile base =
      context.workFolder.IsFolder() ? context.workFolder : context.workFolder.Parent();
  std::vector<WideString> paths;
  for (const ArticleExportResult::Font& font : fonts) {
    // Fonts that are missing, restricted or without a file are left out of the manifest, as is a
    // font outside the base folder, which has no relative path.
    if (font.missing || font.restricted || !font.file.HasPath()) continue;
    if (const auto path = RelativePathUnder(base, font.file)) {
      paths.push_back(StackResourcePath(context, font.file, *path));
    }
  }

  const WideString pathInPackage = u"META-INF/encryption.xml";
  // The file lies at the same relative path on disk as in the package, so the META-INF folder may
  // have to be made first. The manifest is written even when no font qualified.
  const LXFile file = base / pathInPackage;
  if (!host::Files().CreateFolder(file.Parent()) || !WriteEncryptionXml(file, paths)) {
    return kCannotWriteFileErr;
  }
  // Registered after the write has succeeded, so the packager is not pointed to a file that could
  // not be made.
  context.additionalPackageFiles.push_back({file, pathInPackage});
  return kSuccess;
}

}  // namespace brod
