/*
 * Writes the style rules that show one state of a button or a multi-state object and hide the
 * others. AddStateRules first sets the active state in the boxes' own rules; multi-state objects
 * then get a named effect for each state and a group that lists them, and buttons get hover and
 * press rules. All of them go through SetShown.
 */
#include "headless/html/state_rules.h"

#include "headless/html/names.h"
#include "host/html_effects.h"

namespace headless {
namespace {

void SetShown(HtmlArticle& article, const Node& state, CHTMLNode& rule, bool shown) {
  if (article.extensions.AddCrossFadeOpacity(state.Ref(), rule, shown)) return;
  // The value is "inherit" because a child that is "visible" would show even inside a hidden
  // object, such as one that waits for its trigger.
  rule.SetProperty(Loom::kVisibilityProperty, shown ? u"inherit" : u"hidden");
}

/// Rules that show `shown` and hide the other states, wherever `condition` selects the item.
void AddSwitchRules(HtmlArticle& article, const PlacedItem& item, const PlacedItem& shown,
                    const WideString& condition, CHTMLNode& parent) {
  // Every state gets a rule, so that the one shown before is hidden by the same condition.
  for (const PlacedItem* state : item.children) {
    CHTMLNode& rule = AddRule(parent, condition + BoxSelector(*state->node));
    SetShown(article, *state->node, rule, state == &shown);
  }
}

void AddStateEffects(HtmlArticle& article, const PageTree& page, const PlacedItem& object) {
  const Node& node = *object.node;
  std::vector<WideString> members;
  for (std::size_t state = 0; state < object.children.size(); ++state) {
    members.push_back(StateEffectName(node, state));
    CHTMLNode& effect =
        AddBlock(article.styleSheet, Loom::kEffectBlock, Loom::kEffectNameArgument, members.back());
    AddSwitchRules(article, object, *object.children[state], {}, effect);
    article.extensions.WriteActiveStateEffects(node.Ref(), static_cast<StateIndex>(state), effect);
  }
  // Marked only after the loop, since the effect's own block has to bear the plain name. With
  // effects a and b and b active, the list is "a,b" with the marker at its end.
  members[node.activeState] += Loom::kInitialMarker;
  auto group = std::make_unique<Loom::CHTMLStyleBlock>(Loom::kEffectGroupBlock);
  group->SetAttribute(Loom::kGroupMembersArgument,
                      EffectName(node, Loom::kEffectGroupSuffix) + u':' + Join(members, u","));
  page.root.InsertBefore(std::move(group), &page.background);
}

void AddMouseRules(HtmlArticle& article, const PlacedItem& button) {
  const Node& node = *button.node;
  const auto actionCount = static_cast<std::uint32_t>(node.As<Button>()->actions.size());
  // With such an action no hover or press rules are written, and only the boxes' own rules set the
  // state.
  if (article.extensions.HasGoToStateAction(node.Ref(), actionCount)) return;

  for (const PlacedItem* state : button.children) {
    const int number = state->node->As<State>()->number;
    // The normal state needs no condition: it has no rule here, and the other states' rules hide
    // it while they apply.
    if (number == Button::kNormal) continue;
    // A pressed button matches both conditions. Their selectors weigh the same, so the rule
    // written later wins, and the order of the states matters.
    const WideString condition = number == Button::kRollover ? u":hover > " : u":active > ";
    AddSwitchRules(article, button, *state, BoxSelector(node) + condition, article.styleSheet);
  }
}

}  // namespace

void AddStateRules(HtmlArticle& article, const PageTree& page) {
  for (const PlacedItem* item : page.items) {
    const Node& node = *item->node;
    const auto* object = node.As<MultiState>();
    if (object && object->hiddenUntilTriggered) {
      item->rule->SetProperty(Loom::kVisibilityProperty, u"hidden");
    }
    // A flattened item is one picture without boxes for its states. The test comes after the
    // hiding above, which applies to it as well.
    if (!node.HasStates() || item->flattened) continue;

    for (const PlacedItem* state : item->children) {
      SetShown(article, *state->node, *state->rule, state->node == node.children[node.activeState]);
    }
    if (object) {
      AddStateEffects(article, page, *item);
    } else {
      AddMouseRules(article, *item);
    }
  }
}

}  // namespace headless
