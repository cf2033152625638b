/*
 * Puts an image sequence on the page as an object that flows into the item's region. The export
 * mode event flattens the item, and the write event then adds the flow to its style. On the first
 * live write it also makes the data file, names the element, writes the flow rule and registers
 * the overlay. One id ties together the element, the class, the flow and the root of the data
 * file.
 */
#include "html/handlers/image_sequence_handler.h"

#include <algorithm>

#include "html/effects/style_nodes.h"
#include "html/handlers/overlay_images.h"
#include "html/overlay_types.h"

namespace brod {
namespace {

constexpr OverlayKind kKind = OverlayKind::kThreeSixty;

bool WasWrittenBefore(LoomExportContext& context, UIDRef item) {
  // Only an item that can appear repeatedly is looked up among the recorded modes; for others the
  // answer is false at once. Provisional entries do not count as written.
  return host::HtmlUtils().CanAppearRepeatedly(item) &&
         std::ranges::any_of(context.GetItemModes(), [&](const HtmlItemMode& entry) {
           return entry.item == item && !entry.provisional;
         });
}

ErrorCode FillDataFile(const OverlayDataFile& data) {
  // Without an image folder there are neither images nor a poster, but the settings below are
  // still written. A failure in either step ends the file before them.
  if (const auto folder = LocateImageFolder(data.label)) {
    BROD_TRY(CopyOverlayImages(data, *folder));
    BROD_TRY(WritePosterImage(data));
  }
  data.WriteLabelBoolElement(u"reverseImageOrder", property::kReverseImageOrder);
  data.WriteLabelBoolElement(u"autoStart", property::kAutoStart);
  data.WriteLabelRealElement(u"autoStartDelay", property::kAutoStartDelay);
  data.WriteLabelIntElement(u"loopCount", property::kThreeSixtyLoopCount);
  data.WriteLabelBoolElement(u"circularViewEnabled", property::kCircularViewEnabled);
  data.WriteLabelBoolElement(u"tapEnabled", property::kTapEnabled);
  data.WriteLabelBoolElement(u"swipeEnabled", property::kThreeSixtySwipeEnabled);
  data.WriteLabelBoolElement(u"autoPlayStopAtLast", property::kAutoPlayStopAtLast);
  data.WriteLabelRealElement(u"framesPerSecond", property::kFramesPerSecond);
  return kSuccess;
}

void WriteFlowStyles(LoomExportContext& context, WideView id) {
  const Loom::Box box = context.GetCurrentBox();
  Loom::CHTMLNode& rule = AppendClassRule(context.GetStyleSheetRoot(), id);
  // The id serves as both class and flow name. The item's style takes its content from this same
  // flow, so the two have to match.
  rule.AddProperty(u"-epubx-flow-into", id);
  rule.AddProperty(u"overflow", u"hidden");
  rule.AddProperty(u"position", u"relative");
  rule.AddProperty(u"display", u"block");
  rule.AddProperty(u"width", Loom::PixelValue(box.width));
  rule.AddProperty(u"height", Loom::PixelValue(box.height));
  rule.AddProperty(u"break-inside", u"avoid");

  // Padding and transform go to the item's own style, not to the rule of the object that flows
  // into it.
  box.padding.WriteStyle(context.GetCurrentStyleNode(), u"padding");
  box.transform.WriteStyle(context.GetCurrentStyleNode());
}

}  // namespace

void BrodLoomImageSequenceExportHandler::RegisterOwnEvents(LoomHandlerRegistry& registry) {
  registry.Register(*this, kLoomEventItemExportMode, kBeforeExporterPriority);
  registry.Register(*this, kLoomEventItemWrite, kBeforeExporterPriority);
}

bool BrodLoomImageSequenceExportHandler::ClaimsPageItem(LoomExportContext& /*context*/,
                                                        const ScriptLabelReader& item) {
  return GetOverlayKindFromLabel(item) == kKind;
}

LoomAnswer BrodLoomImageSequenceExportHandler::ChooseExportMode(LoomExportContext& context) {
  context.GetModeStack().push_back(HtmlExportMode::kFlattened);
  return LoomAnswer::kTakenOver;
}

LoomAnswer BrodLoomImageSequenceExportHandler::WriteClaimedItem(LoomExportContext& context,
                                                                const ScriptLabelReader& item) {
  if (context.GetCurrentExportState() != HtmlExportState::kLive) return LoomAnswer::kHandled;
  const WideString id = MakeOverlayElementId(item.item, kKind);
  // This comes before the test for an earlier write, so a repeated item gets its flow each time
  // while its object and data file are made once.
  context.GetCurrentStyleNode().AddProperty(u"-epubx-flow-from", id);
  if (WasWrittenBefore(context, item.item)) return LoomAnswer::kHandled;

  if (const ErrorCode code = WriteImageSequenceOverlay(context, item, id); code != kSuccess) {
    // The answer type has no room for an error, so the code is left with the callback and the item
    // still counts as taken over.
    Callback().SetErrorCode(code);
  }
  return LoomAnswer::kTakenOver;
}

ErrorCode BrodLoomImageSequenceExportHandler::WriteImageSequenceOverlay(
    LoomExportContext& context, const ScriptLabelReader& label, WideView id) {
  OverlayDataPaths paths;
  // The data file comes first: when it fails, the element is not named and no mode, rule or
  // overlay is recorded.
  BROD_TRY(WriteOverlayXml(Callback(), label, kKind, paths, FillDataFile));
  context.GetExporter().NameElement(label.item, id);
  context.GetItemModes().push_back({label.item, HtmlExportMode::kObject});
  WriteFlowStyles(context, id);
  return Callback().Objects().RegisterOverlayItem(label.item, kKind, paths.fromPage, id) ? kSuccess
                                                                                         : kFailure;
}

}  // namespace brod
