/*
 * Builds and finds the style nodes that the effects code works on, and edits the trigger lists
 * kept in their properties. Blocks are made detached, and the caller puts them into a tree.
 * Searches go from an item to its region, then to the trigger region and its property, and answer
 * null as soon as one of these is missing. Edits parse the text into a map by event, change it,
 * and write it back.
 */
#include "html/effects/style_nodes.h"

#include "host/html_effects.h"
#include "html/effects/effect_names.h"

namespace brod {

using Loom::CHTMLNode;
using Loom::NodeType;

WideString GetMetadataText(const CHTMLNode& node, WideView key) {
  // A null pointer and a value of another type both end as an empty text.
  const auto* text = std::get_if<WideString>(node.GetMetadata(key));
  return text ? *text : WideString();
}

WideString MakeClassSelector(WideView className) { return u'.' + WideString(className); }

CHTMLNode& AppendClassRule(CHTMLNode& parent, WideView className) {
  return parent.Append(std::make_unique<Loom::CHTMLStyle>(MakeClassSelector(className)));
}

Loom::NodePtr MakeEffectBlock(WideView effectName) {
  auto effect = std::make_unique<Loom::CHTMLStyleBlock>(Loom::kEffectBlock);
  effect->SetAttribute(Loom::kEffectNameArgument, effectName);
  return effect;
}

Loom::NodePtr MakeShowHideEffect(UIDRef item, bool show) {
  Loom::NodePtr effect =
      MakeEffectBlock(show ? MakeShowEffectName(item) : MakeHideEffectName(item));
  // The uid lets later searches recognise the block as belonging to this item, whichever of the
  // two effects it is.
  effect->SetMetadata(Loom::kShowHideEffectKey, item.uid);
  // The value "inherit" leaves an item hidden while its parent is hidden, which "visible" would
  // not.
  AppendClassRule(*effect, MakeClassEffectName(item))
      .AddProperty(Loom::kVisibilityProperty, show ? u"inherit" : u"hidden");
  return effect;
}

CHTMLNode* FindInitialEffectProperty(const CHTMLNode& root) {
  return root.FindProperty(Loom::kInitialEffectProperty);
}

CHTMLNode* FindItemRegion(const CHTMLNode& root, UIDRef item) {
  return root.FindByMetadata(Loom::kPageItemUidKey, item.uid, NodeType::kAny);
}

CHTMLNode* FindTriggerRegion(const CHTMLNode& root, UIDRef item) {
  const CHTMLNode* region = FindItemRegion(root, item);
  return region ? region->FindByMetadata(Loom::kTriggerRegionKey, true, NodeType::kStyleBlock)
                : nullptr;
}

CHTMLNode* FindTriggerEffectProperty(const CHTMLNode& root, UIDRef item) {
  const CHTMLNode* region = FindTriggerRegion(root, item);
  return region ? region->FindProperty(Loom::kTriggerEffectProperty) : nullptr;
}

std::vector<CHTMLNode*> CollectTriggerEffectProperties(const CHTMLNode& root) {
  // The pointers own nothing and hold as long as the nodes stay in the tree.
  std::vector<CHTMLNode*> properties;
  for (const CHTMLNode* region :
       root.FindAllByMetadata(Loom::kTriggerRegionKey, true, NodeType::kStyleBlock)) {
    if (CHTMLNode* property = region->FindProperty(Loom::kTriggerEffectProperty)) {
      properties.push_back(property);
    }
  }
  return properties;
}

void MergeTriggerEffects(CHTMLNode& node, const TriggerMap& triggers) {
  const CHTMLNode* property = node.FindProperty(Loom::kTriggerEffectProperty);
  TriggerMap merged = property ? ParseTriggerList(property->GetValue()) : TriggerMap();
  // New actions follow those already there for the event: "a" merged with "b" gives "a b". An
  // event not yet in the map starts out empty.
  for (const auto& [event, actions] : triggers) AppendWithSpace(merged[event], actions);
  node.SetProperty(Loom::kTriggerEffectProperty, WriteTriggerList(merged));
}

void AddTriggerEffect(CHTMLNode& node, WideView event, WideView actions) {
  MergeTriggerEffects(node, {{WideString(event), WideString(actions)}});
}

void RewriteActions(TriggerMap& triggers, const std::function<void(ActionList&)>& change) {
  // The function is called once per event, with that event's list alone. An entry stays in the map
  // even if its list ends up empty.
  for (auto& [event, text] : triggers) {
    ActionList actions = ParseActionList(text);
    change(actions);
    text = WriteActionList(actions);
  }
}

void RewriteActions(CHTMLNode& triggerProperty, const std::function<void(ActionList&)>& change) {
  TriggerMap triggers = ParseTriggerList(triggerProperty.GetValue());
  RewriteActions(triggers, change);
  // The map is a parsed copy, so the changes reach the node through this call.
  triggerProperty.SetValue(WriteTriggerList(triggers));
}

}  // namespace brod
