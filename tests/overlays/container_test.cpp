/*
 * Checks what a builder makes of containers and of the bindings that containers and buttons carry.
 * Small helpers nest dictionaries into the shape the builder reads, and the tests compare the
 * resulting overlay with plain model values. Several tests describe one ID twice, first in
 * portrait and then in landscape, because the second description is merged into the overlay that
 * the first one made.
 */
#include "builder_fixture.h"
#include "overlays/kind_readers.h"

namespace test {
namespace {

using namespace brod;
using testing::ElementsAre;
using testing::Pair;
using States = std::vector<ContainerState>;

// Takes the model's own type, so that a test can write input and expected result in the same
// notation. Items become dictionaries that hold nothing but an "ID".
DictionaryEntry StatesEntry(const States& states) {
  std::vector<Entries> array;
  for (const ContainerState& state : states) {
    std::vector<Entries> items;
    for (const WideString& item : state.items) items.push_back({{u"ID", item}});
    array.push_back({{u"ID", state.id}, {u"Items", List(items)}});
  }
  return {u"States", DictionaryOf({{u"StatesArray", List(array)}})};
}

// The action comes as a whole entry because its key differs: "Action" for a single one,
// "ActionGroup" for a group.
Entries OnEvent(const char16_t* name, const DictionaryEntry& action) {
  return {{u"Type", 0}, {u"Binding", DictionaryOf({{u"Name", name}, action})}};
}

DictionaryEntry Action(const char16_t* target, const char16_t* key) {
  const ObjectPtr parameters = List({{{u"Key", key}, {u"Value", u"1"}}});
  return {u"Action",
          DictionaryOf({{u"Selector", u"play"}, {u"Target", target}, {u"Parameters", parameters}})};
}

// `member` may itself be an "ActionGroup" entry, so calls can be nested to any depth.
DictionaryEntry Group(const DictionaryEntry& member) {
  return {u"ActionGroup", DictionaryOf({{u"Type", 0}, {u"Actions", List({{member}})}})};
}

ObjectPtr ButtonWith(WideView id, const DictionaryEntry& action) {
  return Description(u"Button", id, {{u"Bindings", List({OnEvent(u"click", action)})}});
}

// Where both orientations have a state, the landscape items lead and the portrait items not among
// them follow: B with 4 over B with 3 gives 4, 3, and A with 2 over A with 1, 2 gives 2, 1. A
// state that landscape lacks is kept, and a new one without items, as in the last case, adds
// nothing.
TEST_F(BuilderTest, MergesTheStatesOfBothOrientations) {
  const States portrait = {{u"A", {u"1", u"2"}}, {u"B", {u"3"}}};
  const std::pair<States, States> cases[] = {
      {{{u"B", {u"4"}}, {u"C", {u"5"}}}, {portrait[0], {u"B", {u"4", u"3"}}, {u"C", {u"5"}}}},
      {{{u"C", {u"5"}}}, {portrait[0], {u"C", {u"5"}}, portrait[1]}},
      {{{u"B", {u"3"}}, {u"A", {u"2"}}}, {portrait[1], {u"A", {u"2", u"1"}}}},
      {{{u"C", {}}}, portrait},
  };
  for (const auto& each : cases) {
    // The case's index serves as ID. With a shared ID, the states of one case would merge into the
    // container of the next.
    const WideString id = IntegerText(&each - cases);
    // The builder is still in landscape after the previous case.
    builder.SetOrientation(Orientation::kPortrait);
    Create(u"Container", id, {StatesEntry(portrait)});
    builder.SetOrientation(Orientation::kLandscape);
    Create(u"Container", id, {StatesEntry(each.first)});
    EXPECT_EQ(Last<ContainerOverlay>().states, each.second) << "case " << ToUtf8(id);
  }
}

TEST_F(BuilderTest, ChildrenHaveTheirOwnOrderAndNoPageOffset) {
  const auto children = [](WideView first, WideView second) {
    return DictionaryEntry{u"Children",
                           ArrayOf({Description(u"Ad", first), Description(u"Ad", second)})};
  };
  // An overlay of the page with the ID of a later child. The container numbers its children from 0
  // all the same.
  Create(u"Ad", u"a");
  builder.MovePageOffsetDown(1000);
  Create(u"Container", u"x", {children(u"a", u"b"), {u"StateTransitionEnabled", true}});
  builder.SetOrientation(Orientation::kLandscape);
  Create(u"Container", u"x", {children(u"c", u"b"), {u"HiddenUntilTriggered", true}});

  const auto& container = Last<ContainerOverlay>();
  // Both a and c came first in their orientation and share index 0, while b came second in both
  // and is one overlay.
  ASSERT_THAT(Order(container.children), ElementsAre("a=0", "c=0", "b=1"));
  // The page offset was 1000 when this portrait child was described, yet its bounds are unmoved.
  EXPECT_EQ(container.children[2]->GetPortraitBounds(), kBounds);
  EXPECT_EQ(container.children[2]->GetLandscapeBounds(), kBounds);
  // The first description alone decides how it behaves.
  EXPECT_EQ(container.stateTransitionDuration, 0.5);
  EXPECT_FALSE(container.hiddenUntilTriggered);
}

TEST_F(BuilderTest, ReadsBindingsOnce) {
  const DictionaryEntry bindings{u"Bindings",
                                 List({OnEvent(u"click", Group(Action(u"film", u"delay"))),
                                       OnEvent(u"hover", Action(u"film", u"delay")),
                                       OnEvent(u"enterview", {u"Other", 1}),
                                       {{u"Type", 1}, {u"Binding", DictionaryOf({})}},
                                       {{u"Type", 2}}})};
  Create(u"Container", u"container", {bindings});
  // Of the same five bindings a container keeps two and a button three.
  EXPECT_EQ(Last<ContainerOverlay>().bindings.size(), 2U);

  Create(u"Button", u"button", {bindings});
  // Repeating the description must not add to the bindings: three remain, not six.
  Create(u"Button", u"button", {bindings});
  const std::vector<OverlayBinding>& read = Last<ButtonOverlay>().bindings;
  ASSERT_EQ(read.size(), 3U);
  const auto& group =
      std::get<CompoundOverlayAction>(std::get<OverlayOnEventBinding>(read[0]).action.value());
  EXPECT_THAT(std::get<SimpleOverlayAction>(group.actions.at(0)).parameters,
              ElementsAre(Pair(u"delay", u"1")));
  EXPECT_EQ(std::get<OverlayOnEventBinding>(read[1]).eventName, u"");
  EXPECT_TRUE(std::holds_alternative<OverlayMatchingBinding>(read[2]));
}

// Parameters of a grouped action have to be usable as XML attribute names. That rules out an empty
// name, a space, a leading digit and a quote, as well as colons, "xmlns" and the names "selector"
// and "target".
TEST_F(BuilderTest, RefusesAParameterThatCannotBeAnAttribute) {
  for (const char16_t* key : {u"", u"two words", u"1st", u"a\"b", u"selector", u"target", u"x:y",
                              u"xmlns", u"xmlns:p", u":"}) {
    EXPECT_EQ(builder.CreateOverlay(ButtonWith(u"x", Group(Action(u"film", key)))),
              kInvalidArgumentErr)
        << ToUtf8(key);
  }
  // Outside a group the rule does not apply, so even "target" is accepted as a key.
  EXPECT_EQ(builder.CreateOverlay(ButtonWith(u"x", Action(u"", u"target"))), kSuccess);
}

TEST_F(BuilderTest, RefusesNestingBeyondItsLimit) {
  const auto wrap = [](const ObjectPtr& child) {
    return Description(u"Container", u"x", {{u"Children", ArrayOf({child})}});
  };
  // Starts as a single action; each turn of the loop puts one more group around it.
  DictionaryEntry action = Action(u"film", u"delay");
  for (int depth = 0; depth < kMaxOverlayNesting; ++depth) action = Group(action);
  ObjectPtr description = ButtonWith(u"x", action);
  for (int depth = 0; depth < kMaxOverlayNesting; ++depth) description = wrap(description);

  EXPECT_EQ(builder.CreateOverlay(wrap(description)), kInvalidArgumentErr);
  EXPECT_EQ(builder.CreateOverlay(ButtonWith(u"x", Group(action))), kInvalidArgumentErr);
  // Here groups and containers both stand exactly at the limit. It passes because the two depths
  // are counted apart, while one more level of either was refused above.
  EXPECT_EQ(builder.CreateOverlay(description), kSuccess);
}

}  // namespace
}  // namespace test
