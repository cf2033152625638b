/*
 * Builds "Hyperlink" descriptions from three sources: buttons, hyperlinks on items and hyperlinks
 * in text. Each first resolves its URL, and a URL that cannot be resolved ends the work before its
 * description is made. Links on items also take navigation labels and alternative text from their
 * item, whereas a text link gives one bare description for each box of text that it covers.
 */
#include "native/alt_text.h"
#include "native/assets/item_pictures.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/builders/link_targets.h"
#include "native/item_queries.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

ObjectPtr BuildHyperlinkOverlay(const PageBuild& build, WideView id, const TWRect& bounds,
                                WideView url) {
  ObjectPtr link = NewDescription(build, u"Hyperlink", id, bounds);
  // These are defaults, so they have to be stored before the labels are copied and before a
  // button's down picture replaces the empty file.
  SetDictEntries(
      link,
      {{u"URL", url}, {u"DownStateImage", LXFile()}, {u"RequireNavigationConfirmation", false}});
  return link;
}

ObjectPtr BuildItemLink(const PageBuild& build, const NTXOverlayParams& record, WideView url) {
  ObjectPtr link = BuildHyperlinkOverlay(build, GetLinkOverlayName(record), record.bounds, url);
  CopyNavigationLabelsToDictionary(link, record.item);
  AddAltTextToDictionary(link, record);
  return link;
}

ErrorCode AddButtonImage(const ObjectPtr& link, WideView key, const NTXOverlayParams& record,
                         StateIndex state) {
  // In a container the button scrolls into view, wherever the frame cuts it off at first.
  const Clipping clipping = record.parent ? Clipping::kOff : Clipping::kOn;
  LXFile image;
  // Whatever goes wrong in rendering, the caller gets the one error for an overlay that cannot be
  // built.
  if (RenderItemToPng({record.item, state, record.ownerPage, clipping}, record.context, image) !=
      kSuccess) {
    return kCannotBuildOverlayErr;
  }
  SetDictFile(link, key, image);
  return kSuccess;
}

/// The boxes of the glyph runs that show `range`, from the top-left corner of their column.
std::vector<TWRect> OutlineTextRange(const std::vector<GlyphRun>& runs, const TextRange& range) {
  std::vector<TWRect> outline;
  for (const GlyphRun& run : runs) {
    // A run that overlaps the range counts with its whole box, even if the range covers only part
    // of it. Runs with next to no width are left out, as they would give nothing to tap.
    if (run.range.Overlaps(range) && run.bounds.Width() > kTolerance) outline.push_back(run.bounds);
  }
  return outline;
}

}  // namespace

ErrorCode BuildNativeHyperlinkDictionary(const PageBuild& build, const NTXOverlayParams& record,
                                         ObjectPtr& out) {
  WideString url;
  // The record has to hold a Behavior here, since `std::get` throws for any other alternative.
  BROD_TRY(GetButtonLinkUrl(record, std::get<Behavior>(record.hostObject), url));
  out = BuildItemLink(build, record, url);
  // Such a link has no "UpStateImage" key. From here on `out` is already set, so after a failed
  // picture only the error code tells that the description is incomplete.
  if (!ButtonHasDownState(record.item)) return kSuccess;
  BROD_TRY(AddButtonImage(out, u"UpStateImage", record, kButtonNormalState));
  return AddButtonImage(out, u"DownStateImage", record, kButtonDownState);
}

ErrorCode BuildHyperlinkSourceDictionary(const PageBuild& build, const NTXOverlayParams& record,
                                         ObjectPtr& out) {
  WideString url;
  // The record has to hold a Hyperlink here, or `std::get` throws.
  BROD_TRY(GetHyperlinkUrl(record, std::get<Hyperlink>(record.hostObject), url));
  out = BuildItemLink(build, record, url);
  return kSuccess;
}

ErrorCode BuildTextHyperlinkDictionaries(const PageBuild& build, const NTXOverlayParams& record,
                                         std::vector<ObjectPtr>& out) {
  const UIDRef page{record.item.database, record.ownerPage};
  // Joins the record's transform with the one from page to image, once for all the links of the
  // frame.
  const TWMatrix toImage = record.transform * PageToImageMatrix(page, record.context.articleWidth);
  const std::vector<GlyphRun> runs =
      host::TextLines().GetGlyphRuns(std::get<TextFrame>(record.hostObject));

  // A link that breaks across two lines covers at least two runs and so gives several overlays
  // with the same URL. If a later link fails, the overlays of the earlier ones stay in `out`.
  for (const auto& [link, range] : record.textRuns) {
    WideString url;
    BROD_TRY(GetHyperlinkUrl(record, link, url));
    for (const TWRect& box : OutlineTextRange(runs, range)) {
      const TWRect bounds = toImage.Transform(box);
      // The bounds go into the name because the boxes of one link agree in all the other parts.
      const WideString id =
          ComposeOverlayName(link.name, link.uid, page.uid, record.context.orientation, bounds);
      out.push_back(BuildHyperlinkOverlay(build, id, bounds, url));
    }
  }
  return kSuccess;
}

}  // namespace brod
