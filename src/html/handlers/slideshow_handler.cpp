/*
 * Gives slideshows their autoplay, tap and swipe triggers, and corrects the buttons that step
 * through them. While items are written, RecordSlideshowItem sorts slideshows and buttons into the
 * sets of `page_` and enters them in the multi-state registry. CompleteDocument then works through
 * these sets on the finished page. The step buttons still need the registry at that point, so it
 * must not be cleared before.
 */
#include "html/handlers/slideshow_handler.h"

#include "host/html_effects.h"
#include "html/effects/slideshow_actions.h"
#include "html/effects/style_nodes.h"
#include "html/item_questions.h"

namespace brod {
namespace {

using Loom::CHTMLNode;

constexpr WideView kTapEvent = u"orvex-qlm-tap";

/// The class by which an effect reaches the trigger region, which gets one if it has none.
WideString EnsureRegionClass(CHTMLNode& region) {
  WideString className = GetMetadataText(region, Loom::kClassNameKey);
  // The class name can be known while the element does not carry it yet, so the two are checked
  // apart. Later calls find the stored name and give the same answer.
  if (className.empty()) {
    className = region.GetAttribute(Loom::kIdArgument).append(Loom::kClassSuffix);
    region.SetMetadata(Loom::kClassNameKey, className);
  }
  if (region.GetAttribute(Loom::kClassArgument).empty()) {
    region.SetAttribute(Loom::kClassArgument, MakeCallText(u"class", className));
  }
  return className;
}

/// A tap starts `play` and sets an effect whose rule, which is the answer, replaces the region's
/// triggers until the slideshow ends or a second tap stops it.
CHTMLNode& AddTapTrigger(CHTMLNode& page, CHTMLNode& region, const WideString& play) {
  // For a region with the id "s1", a tap sets "s1_playing", runs `play` and removes "s1_playing"
  // at the end.
  const WideString playing = region.GetAttribute(Loom::kIdArgument) + u"_playing";
  const WideString stop = MakeCallText(Loom::kRemoveVerb, playing);
  AddTriggerEffect(region, kTapEvent,
                   Join({MakeCallText(Loom::kSetVerb, playing), play, u"finally", stop}, u" "));

  CHTMLNode& rule =
      AppendClassRule(page.Append(MakeEffectBlock(playing)), EnsureRegionClass(region));
  AddTriggerEffect(rule, kTapEvent, stop);
  return rule;
}

}  // namespace

void BrodLoomSlideshowExportHandler::RegisterOwnEvents(LoomHandlerRegistry& registry) {
  registry.Register(*this, kLoomEventItemWrite, kBeforeExporterPriority);
  registry.Register(*this, kLoomEventDocumentComplete, kSlideshowEffectsPriority);
}

bool BrodLoomSlideshowExportHandler::ClaimsPageItem(LoomExportContext& /*context*/,
                                                    const ScriptLabelReader& item) {
  return host::Interactivity().IsMultiStateObject(item.item) ||
         GetGoToStateTarget(item.item, StateChanges::kAny);
}

LoomAnswer BrodLoomSlideshowExportHandler::WriteClaimedItem(LoomExportContext& /*context*/,
                                                            const ScriptLabelReader& item) {
  RecordSlideshowItem(item);
  return LoomAnswer::kHandled;
}

void BrodLoomSlideshowExportHandler::RecordSlideshowItem(const ScriptLabelReader& item) {
  MultiStateRegistry& registry = Callback().MultiStates();
  // A button is dealt with first and leaves here, so its label is not read for slideshow settings.
  if (const auto target = GetGoToStateTarget(item.item, StateChanges::kAny)) {
    registry.RegisterMultiStateObjectState(target->object, item.item, target->state);
    // A target without a state means a step to a neighboring state. Only such buttons depend on
    // the order of the slideshow.
    if (!target->state) page_.stepButtons.insert(item.item);
    return;
  }

  const UIDRef object = item.item;
  registry.RegisterMultiStateObject(object);
  if (ReadLabelBool(item, property::kAutoStart)) page_.autoplayObjects.insert(object);
  if (ReadLabelBool(item, property::kTapEnabled)) page_.tapObjects.insert(object);
  if (ReadLabelBool(item, property::kSlideshowSwipeEnabled)) page_.swipeObjects.insert(object);
  if (host::Interactivity().IsHiddenUntilTriggered(object)) page_.shownObjects.insert(object);
}

ErrorCode BrodLoomSlideshowExportHandler::CompleteDocument(LoomExportContext& context) {
  AddSlideshowAutoplay(context);
  BROD_TRY(AddTapAndSwipeTriggers(context));
  // A hidden slideshow must still feel the gesture that shows it.
  for (const UIDRef object : page_.shownObjects) {
    CHTMLNode* region = FindTriggerRegion(context.GetDocumentRoot(), object);
    // Every recorded slideshow is expected to have a region on the page; one without it fails the
    // document.
    if (!region) return kFailure;
    region->SetProperty(Loom::kVisibilityProperty, u"visible");
  }
  return ReverseStepButtons(context);
}

WideString BrodLoomSlideshowExportHandler::PlayActions(LoomExportContext& context, UIDRef object,
                                                       bool withDelay) const {
  return MakeSlideshowPlayActions(
      object, context.GetStyleSheetRoot(),
      {.withDelay = withDelay, .crossFade = Callback().Switches().EnableCrossFadeForMSOs});
}

void BrodLoomSlideshowExportHandler::AddSlideshowAutoplay(LoomExportContext& context) const {
  if (page_.autoplayObjects.empty()) return;
  CHTMLNode& page = context.GetDocumentRoot();
  CHTMLNode* property = FindInitialEffectProperty(page);
  // A page without an initial effect gets an empty one, just to carry the autoplay actions in its
  // metadata.
  if (!property) {
    property = &page.Prepend(
        std::make_unique<Loom::CHTMLStyleProperty>(Loom::kInitialEffectProperty, WideView()));
  }
  // Actions that are already there are kept, and those of the slideshows follow them.
  WideString actions = GetMetadataText(*property, kAutoplayEffectKey);
  for (const UIDRef object : page_.autoplayObjects) {
    AppendWithSpace(actions, PlayActions(context, object, true));
  }
  property->SetMetadata(kAutoplayEffectKey, std::move(actions));
}

ErrorCode BrodLoomSlideshowExportHandler::AddTapAndSwipeTriggers(LoomExportContext& context) const {
  CHTMLNode& page = context.GetDocumentRoot();
  std::map<UIDRef, CHTMLNode*> playingRules;
  for (const UIDRef object : page_.tapObjects) {
    CHTMLNode* region = FindTriggerRegion(page, object);
    if (!region) return kFailure;
    // Autoplay asks for the delay, but a tap starts the slideshow at once.
    playingRules[object] = &AddTapTrigger(page, *region, PlayActions(context, object, false));
  }
  // Swipes come after taps because they also go into the playing rules made above. That rule
  // replaces the region's triggers while the slideshow plays, so a swipe on the region alone would
  // have no effect then.
  for (const UIDRef object : page_.swipeObjects) {
    CHTMLNode* region = FindTriggerRegion(page, object);
    if (!region) return kFailure;
    const TriggerMap swipes = MakeSwipeActions(object, context.GetStyleSheetRoot());
    // A slideshow that takes swipes but no taps has no playing rule: the lookup gives a null
    // pointer, and only its region gets the swipes.
    if (CHTMLNode* rule = playingRules[object]) MergeTriggerEffects(*rule, swipes);
    MergeTriggerEffects(*region, swipes);
  }
  return kSuccess;
}

ErrorCode BrodLoomSlideshowExportHandler::ReverseStepButtons(LoomExportContext& context) const {
  for (const UIDRef button : page_.stepButtons) {
    // The registry leads from the button to its slideshow. Buttons of a slideshow that is not
    // reversed keep their actions.
    if (!IsReversedSlideshow(Callback().MultiStates().FindMultiStateObjectOfItem(button))) continue;
    CHTMLNode* property = FindTriggerEffectProperty(context.GetDocumentRoot(), button);
    // A step button of a reversed slideshow must have a trigger to rewrite, or the document fails.
    if (!property) return kFailure;
    RewriteActions(*property, ReverseSteps);
  }
  return kSuccess;
}

}  // namespace brod
