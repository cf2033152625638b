/*
 * Builds the container dictionary of a multi-state object: its list of states, its swipe handler,
 * its playback bindings and one child container for each state. The settings come from the
 * object's label. The container is registered once all but its children is set, and the answer for
 * each state is passed on to the build of that state's child. Those children come from the
 * scrollable frame builder, run while the state is the active one. The states, the registration
 * answers and the children all follow the order of `record.children`, which must not change in
 * between.
 */
#include <cmath>

#include "host/item_descriptions.h"
#include "native/alt_text.h"
#include "native/bindings.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/overlay_geometry.h"
#include "native/registry/overlay_registry.h"

namespace brod {
namespace {

/// With at most three decimals.
WideString SecondsText(double seconds) {
  constexpr double kMillisecondsPerSecond = 1000;
  // Scaling to milliseconds, rounding and scaling back turns 1.23456 into 1234.56, then 1235, then
  // 1.235.
  const double rounded = std::round(seconds * kMillisecondsPerSecond) / kMillisecondsPerSecond;
  // A huge number can overflow to infinity when it is multiplied, and is then written as it came,
  // without rounding.
  return RealText(std::isfinite(rounded) ? rounded : seconds);
}

// Shared by the slideshow action, the swipe handler and the choice of the first state, which have
// to agree on the direction.
bool ReadReverseImageOrder(const ScriptLabelReader& label) {
  return ReadLabelBool(label, property::kReverseImageOrder);
}

ObjectPtr BuildSlideshowAction(const ScriptLabelReader& label) {
  const ObjectPtr parameters = ArrayOf({
      MakeActionFlag(u"toggle", ReadLabelBool(label, property::kTapEnabled)),
      MakeActionParameter(u"loopCount",
                          IntegerText(ReadLabelInt(label, property::kSlideshowLoopCount))),
      MakeActionFlag(u"stopAtEnd", ReadLabelBool(label, property::kAutoPlayStopAtLast)),
      MakeActionParameter(u"delay",
                          SecondsText(ReadLabelDouble(label, property::kIntervalDuration))),
      MakeActionFlag(u"reverseDirection", ReadReverseImageOrder(label)),
  });
  return DictionaryOf({{u"Selector", u"playslideshow"}, {u"Parameters", parameters}});
}

ObjectPtr BuildSleepAction(double seconds) {
  return DictionaryOf(
      {{u"Selector", u"sleep"},
       {u"Parameters", ArrayOf({MakeActionParameter(u"time", SecondsText(seconds))})}});
}

// With neither tapping nor starting by itself turned on, the result is empty, and the container
// still gets a "Bindings" array without entries.
std::vector<ObjectPtr> BuildPlaybackBindings(const ScriptLabelReader& label) {
  // One action serves both the click and the enterview binding, so a tap and an automatic start
  // play with the same loop count, delay and direction.
  const ObjectPtr play = BuildSlideshowAction(label);
  std::vector<ObjectPtr> bindings;
  if (ReadLabelBool(label, property::kTapEnabled)) {
    bindings.push_back(MakeEventBinding(u"click", {play}));
    bindings.push_back(MakeEventBinding(u"doubleclick", {DictionaryOf({{u"Selector", u"reset"}})}));
  }
  if (ReadLabelBool(label, property::kAutoStart)) {
    const double delay = ReadLabelDouble(label, property::kAutoStartDelay);
    // A delay within the tolerance counts as none. With a longer one, such as 2.5 seconds, the
    // binding holds a sleep of 2.5 seconds and then the slideshow; the sleep has to come first to
    // hold the slideshow back.
    bindings.push_back(delay > kTolerance
                           ? MakeEventBinding(u"enterview", {BuildSleepAction(delay), play})
                           : MakeEventBinding(u"enterview", {play}));
  }
  return bindings;
}

void BuildStateEventsAndBindings(const ObjectPtr& container, const ScriptLabelReader& label) {
  // Without swiping the key "EventHandlers" is left out altogether, not set to an empty array.
  if (ReadLabelBool(label, property::kSlideshowSwipeEnabled)) {
    const ObjectPtr handler = DictionaryOf({{u"Type", u"horizontalSwipe"},
                                            {u"Handler", u"changeState"},
                                            {u"ReverseDirection", ReadReverseImageOrder(label)}});
    container->Set(u"EventHandlers", ArrayOf({handler}));
  }
  SetDictEntries(
      container,
      {{u"HiddenUntilTriggered", host::Interactivity().IsHiddenUntilTriggered(label.item)},
       {u"AllowCircularSwiping", !ReadLabelBool(label, property::kSwipeStop)},
       {u"StateTransitionEnabled", ReadLabelBool(label, property::kStateTransitionEnabled)},
       {u"Bindings", ArrayOf(BuildPlaybackBindings(label))}});
  CopyLabels(label, container, property::kStateTransitionDuration);
}

// Each state lists one item, whose ID is `state->Id()`. `BuildScrollableFrameContainer` gives the
// child container that same ID, and this is what ties a state to its content, so the two must
// change together.
ObjectPtr BuildStates(const RecordList& stateRecords, bool startsAtLast) {
  const ObjectPtr all = NewArrayObject();
  for (const RecordPtr& state : stateRecords) {
    const ObjectPtr items = ArrayOf({DictionaryOf({{u"ID", state->Id()}})});
    all->Append(DictionaryOf({{u"ID", state->name}, {u"Items", items}}));
  }
  ObjectPtr states = DictionaryOf({{u"StatesArray", all}});
  // A reversed slideshow begins at its end: with three states, "DefaultState" is the name of the
  // third. Otherwise the key is absent. The check for an empty list guards the call of `back()`.
  if (startsAtLast && !stateRecords.empty()) {
    SetDictString(states, u"DefaultState", stateRecords.back()->name);
  }
  return states;
}

/// Registers the container, and answers for each state whether what it holds is registered too.
std::vector<bool> RegisterWithStates(const PageBuild& build, const NTXOverlayParams& record,
                                     const ObjectPtr& container) {
  // An object that the user has named pairs up by that name or not at all.
  const ContentMatch contentMatch = host::ItemDescriptions().GetName(record.item).empty()
                                        ? ContentMatch::kAllow
                                        : ContentMatch::kSkip;
  // The orientation has to be in the dictionary before the registry gets to see it.
  SetOrientationNumber(container, record.context.orientation);
  // When the container itself is not registered, each state is answered with false. The vector
  // still needs one entry for each child, because the caller indexes it by child.
  return RegisterContainerDictionary(build, container, contentMatch)
             ? MarkMatchingStates(container, build.registry)
             : std::vector<bool>(record.children.size());
}

ErrorCode BuildStateContainer(const PageBuild& build, const NTXOverlayParams& state,
                              ObjectPtr& out) {
  // Kept as a named object so that it lasts until the function returns, and the state stays in
  // force during the whole build below.
  const ActiveStateScope shown(state.item, state.state);
  BROD_TRY(BuildScrollableFrameContainer(build, state, out));
  // A state is placed relative to its object, so it keeps its size and moves to the corner: bounds
  // of 300 by 200 at (50, 80) become 300 by 200 at (0, 0).
  const TWRect bounds = GetDictRect(out, u"Bounds").value_or(TWRect());
  out->Set(u"Bounds", NewRectArray({0, 0, bounds.Width(), bounds.Height()}));
  return kSuccess;
}

}  // namespace

ErrorCode BuildMultiStateContainer(const PageBuild& build, const NTXOverlayParams& record,
                                   ObjectPtr& out) {
  const ScriptLabelReader label(record.item);
  out = NewDescription(build, u"Container", record.Id(), GetOverlayBounds(record));
  SetDictEntries(out, {{u"LayoutPolicy", u"Snap"},
                       {u"States", BuildStates(record.children, ReadReverseImageOrder(label))}});
  BuildStateEventsAndBindings(out, label);
  AddAltTextToDictionary(out, record);

  // This must wait until the states and bindings are in the dictionary, and must come before the
  // loop, which needs an answer for each child.
  const std::vector<bool> isRegistered = RegisterWithStates(build, record, out);
  std::vector<ObjectPtr> children(record.children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    BROD_TRY(
        BuildStateContainer(build.Inside(out, isRegistered[i]), *record.children[i], children[i]));
  }
  out->Set(u"Children", ArrayOf(children));
  return kSuccess;
}

}  // namespace brod
