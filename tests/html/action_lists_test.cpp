/*
 * Feeds the parsers of effect texts with loose or foreign spellings and compares what is written
 * back. The first test needs no document; the others open one, because effect names carry the UID
 * of an item. From single lists the tests go on to the analysis of an initial effect, and at last
 * to the style sheet that is built from it.
 */
#include "html/effects/action_lists.h"

#include <gmock/gmock.h>

#include "host/html_effects.h"
#include "host/object_model.h"
#include "html/effects/effect_names.h"
#include "html/effects/initial_actions.h"
#include "html/effects/media_actions.h"
#include "html/effects/page_triggers.h"
#include "html/effects/style_nodes.h"
#include "html/export_session.h"
#include "support/article_test.h"

// What another host's library may write, and ours does not.

namespace test {
namespace {

using namespace brod;

TEST(ActionListsTest, TextsComeBackInTheirPlainForm) {
  // Any run of white space separates actions. An argument list that is never closed is dropped
  // with its parenthesis, while the empty one of play() stays.
  EXPECT_EQ(WriteActionList(ParseActionList(u" set(F1_anim, F2_anim)\t500ms  play() open(a")),
            u"set(F1_anim,F2_anim) 500ms play() open");

  // A comma or slash inside parentheses does not split. In the first text f has no event and so
  // gets click, where it joins b(c,d/e); the events then come out in alphabetical order, click
  // before mouseup.
  const std::pair<WideView, WideView> triggers[] = {
      {u"a/ mouseup,b(c,d/e)/click,f", u"b(c,d/e) f/click,a/mouseup"},
      {u"x,/touchend", u"x/click,/touchend"},
      {u"a(b,c", u"a(b,c/click"},
      {u"", u""},
  };
  for (const auto& [text, plain] : triggers) {
    EXPECT_EQ(WriteTriggerList(ParseTriggerList(text)), plain);
  }

  const auto group = ParseEffectGroupMembers(u"grp : a , b!initial");
  ASSERT_TRUE(group);
  // The members text has no place for the initial mark, so b comes back bare and the mark survives
  // only in the field initial.
  EXPECT_EQ(MakeGroupMembersText(group->name, group->members), u"grp:a,b");
  EXPECT_EQ(group->initial, u"b");
  EXPECT_FALSE(ParseEffectGroupMembers(u"a:b:c"));
}

using EffectTextsTest = ArticleTest;

TEST_F(EffectTextsTest, NamesAndMediaActionsOfAnotherFormAreRefused) {
  IDocument& document = Open(OnePage(""));
  // The names fail in turn by their first letter, by missing digits, by a letter before the digit,
  // by a sign and by being empty.
  for (const WideView name : {u"X12_show", u"F_show", u"Fa2_show", u"F-1_show", u""}) {
    EXPECT_FALSE(ParseShowHideEffectName(document, name));
  }
  EXPECT_FALSE(ParseStateEffectName(document, u"F7_Slow"));

  MediaStateMap used;
  // Removing the paused state is dropped and the rest of the list kept. Setting it refuses the
  // whole list, even after an action that sets the running state.
  EXPECT_EQ(ConvertMediaActions(u"a remove(F3_paused)", document, {}, used), u"a");
  EXPECT_FALSE(ConvertMediaActions(u"set(F3_paused)", document, {}, used));
  EXPECT_FALSE(ConvertMediaActions(u"set(F3_running) set(F3_paused)", document, {}, used));
  EXPECT_FALSE(ConvertMediaActions(u"remove(F3_running)", document, {.initial = true}, used));
}

TEST_F(EffectTextsTest, AnInitialEffectIsSortedByWhenItsActionsRun) {
  IDocument& document = Open(OnePage(R"({"type": "frame", "id": "x"})"));
  const UIDRef item = Item(document, u"x");
  const WideString text =
      u"1s word reset(other) remove(" + MakeShowEffectName(item) + u") 500ms reset(G900_anim_rev)";
  // A reset becomes a set, and removing the show effect becomes setting the hide effect. The show
  // or hide and the animation go to autoplay with the 500ms between them; the 1s, the word and the
  // other effect stay in initial.
  const InitialActions actions = AnalyzeEffectActions(text, document, {}, {});
  EXPECT_EQ(actions.initial, u"1s word set(other)");
  EXPECT_EQ(actions.autoplay,
            u"independent set(" + MakeHideEffectName(item) + u") 500ms set(G900_anim_rev)");
  EXPECT_EQ(actions.noVideo, u"");
  EXPECT_TRUE(actions.showHide.at(item).hide);
}

TEST_F(EffectTextsTest, AnItemsShowEffectStandsBeforeItsHideEffectWhicheverWasThere) {
  IDocument& document = Open(OnePage(R"({"type": "frame", "id": "x"})"));
  const UIDRef item = Item(document, u"x");
  const WideString show = MakeShowEffectName(item);
  const WideString hide = MakeHideEffectName(item);
  const auto exporter = host::CreateObject<ILoomExporter>(kLoomExporterClass);
  ArticleExportResult result;
  const SimpleLoomExportCallback callback({}, result, *exporter);

  // The sheet starts with just one of the two effects, and the page property names both, so the
  // builder has to add the missing one: behind show in the first round, in front of hide in the
  // second.
  for (const bool hasShow : {true, false}) {
    Loom::CHTMLNode styleSheet;
    styleSheet.Append(MakeShowHideEffect(item, hasShow));
    Loom::CHTMLNode page;
    page.AddProperty(Loom::kInitialEffectProperty, u"remove(" + show + u") remove(" + hide + u")");
    BuildInitialAndAutoplayTriggers(styleSheet, page, document, callback, {});

    std::vector<WideString> effects;
    for (const auto& effect : styleSheet.GetChildren()) {
      effects.push_back(effect->GetAttribute(Loom::kEffectNameArgument));
    }
    EXPECT_THAT(effects, testing::ElementsAre(show, hide));
  }
}

}  // namespace
}  // namespace test
