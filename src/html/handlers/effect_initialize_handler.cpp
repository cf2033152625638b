/*
 * Turns a finished page's trigger effects into events that fit the viewer. CompleteDocument
 * settles the initials first, because the initial and autoplay triggers are built from them. It
 * then drops the taps on the page background with a warning, and renames mouse events to touches
 * or to clicks. The multi-state registry is emptied at the end, so handlers that still read it
 * have to come earlier.
 */
#include "html/handlers/effect_initialize_handler.h"

#include "host/html_effects.h"
#include "host/translation.h"
#include "html/effects/page_triggers.h"
#include "html/effects/style_nodes.h"
#include "html/item_questions.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using Loom::CHTMLNode;

/// A viewer keeps taps on the page for itself.
void RemovePageClick(LoomExportContext& context, ArticleExportResult& result) {
  const CHTMLNode* background = context.GetDocumentRoot().FindByMetadata(
      Loom::kPageBackgroundKey, true, Loom::NodeType::kStyleBlock);
  CHTMLNode* triggers =
      background ? background->FindProperty(Loom::kTriggerEffectProperty) : nullptr;
  if (!triggers) return;
  triggers->Detach();

  const PageLabel page = GetItemPageLabel(context.GetCurrentPageItem());
  const WideString description =
      host::Translate(u"kBrod_PageClickEventNotSupportedError",
                      {IntegerText(page.number), DescribeLayout(page.layoutName)});
  result.Warnings.push_back({.code = kPageClickNotSupportedWarning, .description = description});
}

/// Takes the event out of the map.
std::optional<WideString> TakeActions(TriggerMap& triggers, WideView event) {
  // Extracting the entry lets a caller file the actions under another event without the old one
  // staying behind. An event with empty actions still answers a value, not nothing.
  auto entry = triggers.extract(WideString(event));
  if (!entry) return std::nullopt;
  return std::move(entry.mapped());
}

void ConvertTriggersToTouch(const CHTMLNode& page) {
  for (CHTMLNode* property : CollectTriggerEffectProperties(page)) {
    TriggerMap triggers = ParseTriggerList(property->GetValue());
    // With mouse down "A", mouse up "B", click "C" and mouse over "D", the list ends as touchstart
    // "A" and touchend "B C".
    if (auto press = TakeActions(triggers, Loom::kMouseDownEvent)) triggers[u"touchstart"] = *press;
    WideString release = TakeActions(triggers, Loom::kMouseUpEvent).value_or(u"");
    AppendWithSpace(release, TakeActions(triggers, kClickEvent).value_or(u""));
    if (!release.empty()) triggers[u"touchend"] = release;
    // These two calls only remove; their actions are dropped, as a touch has no hovering.
    TakeActions(triggers, Loom::kMouseOverEvent);
    TakeActions(triggers, Loom::kMouseOutEvent);

    // A list that held nothing but hover events is empty by now, so the whole property goes.
    if (triggers.empty()) {
      property->Detach();
    } else {
      property->SetValue(WriteTriggerList(triggers));
    }
  }
}

void ConvertMouseUpToClick(const CHTMLNode& page) {
  for (CHTMLNode* property : CollectTriggerEffectProperties(page)) {
    TriggerMap triggers = ParseTriggerList(property->GetValue());
    if (const auto release = TakeActions(triggers, Loom::kMouseUpEvent)) {
      // The release actions go before those of an existing click, as a mouse fires them in that
      // order.
      PrependWithSpace(triggers[WideString(kClickEvent)], *release);
    }
    property->SetValue(WriteTriggerList(triggers));
  }
}

}  // namespace

void BrodLoomEffectInitializeHandler::RegisterOwnEvents(LoomHandlerRegistry& registry) {
  registry.Register(*this, kLoomEventDocumentComplete, kInitialEffectsPriority);
}

ErrorCode BrodLoomEffectInitializeHandler::CompleteDocument(LoomExportContext& context) {
  const InteractivitySwitches& switches = Callback().Switches();
  ArticleExportResult& result = Callback().GetLiveExportOptions();
  CHTMLNode& page = context.GetDocumentRoot();
  IDocument& document = context.GetDocument();

  const std::vector<WideString> initialMembers = switches.ConvertBangInitialsInEffectGroups
                                                     ? CollectBangInitials(page, document)
                                                     : MarkReversedInitials(page, document);
  BuildInitialAndAutoplayTriggers(context.GetStyleSheetRoot(), page, document, Callback(),
                                  initialMembers);
  // Once detached, the background's triggers are no longer met by the conversions below, which
  // search the page.
  RemovePageClick(context, result);
  if (result.MapMouseEventsToTouches) {
    ConvertTriggersToTouch(page);
  } else if (switches.MapMouseUpToClick) {
    ConvertMouseUpToClick(page);
  }
  Callback().MultiStates().ClearMultiStateObjects();
  return kSuccess;
}

}  // namespace brod
