/*
 * Builds the names of the image files that are drawn for pages, and of the asset file made for a
 * whole document. Both take the orientation from the context, so it must be current before they
 * are called.
 */
#include "export/driver/asset_names.h"

#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<DrawPass> kImageNames[] = {
    {u"asset", DrawPass::kAsset},
    {u"thumb", DrawPass::kThumbnail},
    {u"scrubber", DrawPass::kScrubber},
    {u"toc", DrawPass::kTableOfContents},
};

WideView OrientationSuffix(const ArticleExportContext& context) {
  return context.currentOrientation == Orientation::kPortrait ? u"_P" : u"_L";
}

}  // namespace

// Spread 3 in landscape gives "asset_L3" for the asset pass and "thumb_L3" for the thumbnail. The
// table of contents is plain "toc", as it belongs to no single spread.
WideString PageImageBaseName(const ArticleExportContext& context, DrawPass pass) {
  WideString name(FindWord(kImageNames, pass));
  if (pass == DrawPass::kTableOfContents) return name;
  return name.append(OrientationSuffix(context)) + IntegerText(context.currentSpreadOrdinal);
}

bool OneFileServesBothOrientations(const ArticleExportContext& context) {
  return context.request->options.AssetFormat == AssetFormat::kHtml && context.differentLayouts;
}

// The extension is appended as it comes, so it must bring its own dot: ".pdf" gives "asset_P.pdf"
// in portrait, or "asset.pdf" when one file serves both orientations.
LXFile MakeDocumentAssetFile(const ArticleExportContext& context, WideView extension) {
  WideString name(FindWord(kImageNames, DrawPass::kAsset));
  if (!OneFileServesBothOrientations(context)) name += OrientationSuffix(context);
  return context.workFolder / name.append(extension);
}

}  // namespace brod
