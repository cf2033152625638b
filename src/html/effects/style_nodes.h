#pragma once

// Finds and makes the nodes that carry effects and triggers.

#include <functional>

#include "host/html_dom.h"
#include "html/effects/action_lists.h"

namespace brod {

/// On the initial effect property: the actions of the slideshows that start by themselves.
inline constexpr WideView kAutoplayEffectKey = u"orvex-qlm-autoplayeffect";

/// Empty when the node has no such text.
WideString GetMetadataText(const Loom::CHTMLNode& node, WideView key);

WideString MakeClassSelector(WideView className);
/// Answers the new rule.
Loom::CHTMLNode& AppendClassRule(Loom::CHTMLNode& parent, WideView className);
Loom::NodePtr MakeEffectBlock(WideView effectName);
/// The effect that shows the item, or that hides it.
Loom::NodePtr MakeShowHideEffect(UIDRef item, bool show);

// Each answers null when there is none below `root`.

Loom::CHTMLNode* FindInitialEffectProperty(const Loom::CHTMLNode& root);
Loom::CHTMLNode* FindItemRegion(const Loom::CHTMLNode& root, UIDRef item);
Loom::CHTMLNode* FindTriggerRegion(const Loom::CHTMLNode& root, UIDRef item);
Loom::CHTMLNode* FindTriggerEffectProperty(const Loom::CHTMLNode& root, UIDRef item);

/// The trigger lists of all trigger regions, in document order.
std::vector<Loom::CHTMLNode*> CollectTriggerEffectProperties(const Loom::CHTMLNode& root);

/// Adds the actions after those that the node's trigger list has for the same events.
void MergeTriggerEffects(Loom::CHTMLNode& node, const TriggerMap& triggers);
void AddTriggerEffect(Loom::CHTMLNode& node, WideView event, WideView actions);

/// Has `change` work on the actions of each event.
void RewriteActions(TriggerMap& triggers, const std::function<void(ActionList&)>& change);
void RewriteActions(Loom::CHTMLNode& triggerProperty,
                    const std::function<void(ActionList&)>& change);

}  // namespace brod
