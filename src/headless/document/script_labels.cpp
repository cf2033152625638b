/*
 * Reads and changes the labels kept in a node's properties. FindLabels decides for the other
 * methods which objects can have them: page items and the document's own node.
 */
#include "headless/document/script_labels.h"

#include "headless/document/command_processor.h"
#include "headless/document/model.h"

namespace headless {
namespace {

LabelMap* FindLabels(UIDRef object) {
  const Node* node = FindNode(object);
  const bool labelled = node && (IsPageItem(node->kind) || node->kind == ItemKind::kDocument);
  return labelled ? &node->properties->labels : nullptr;
}

}  // namespace

bool ScriptLabels::CanHaveLabels(UIDRef object) const { return FindLabels(object) != nullptr; }

// An object without labels and a missing key both give an empty string.
WideString ScriptLabels::GetLabel(UIDRef object, WideView key) const {
  const LabelMap* labels = FindLabels(object);
  if (!labels) return {};
  const auto found = labels->find(key);
  return found == labels->end() ? WideString() : found->second;
}

LabelList ScriptLabels::GetLabels(UIDRef object) const {
  const LabelMap* labels = FindLabels(object);
  return labels ? LabelList(labels->begin(), labels->end()) : LabelList();
}

ErrorCode ScriptLabels::SetLabels(UIDRef object, const LabelList& labels) {
  LabelMap* stored = FindLabels(object);
  if (!stored) return kFailure;

  // The edits are made on a copy and handed over in one Change. Keys that the list does not name
  // keep their values.
  LabelMap changed = *stored;
  for (const auto& [key, value] : labels) {
    // An empty value removes its key, so no empty label is stored from here.
    if (value.empty()) {
      changed.erase(key);
    } else {
      changed[key] = value;
    }
  }
  Change(*object.database, *stored, std::move(changed));
  return kSuccess;
}

}  // namespace headless
