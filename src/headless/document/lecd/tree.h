#pragma once

#include "headless/document/lecd/json_value.h"
#include "headless/document/model.h"

// Growing the tree of a model.

namespace headless {

/// A new last child of `parent`, if there is one, for the object `value`. It starts out with its
/// parent's bounds and layer.
Node& AddNode(Model& model, ItemKind kind, Node* parent, const JsonValue& value);

/// Gives the node the "id" of its object, if that has one.
void TakeId(Model& model, Node& node, JsonObject& object);

/// Once all is read: checks the references by `id`, shows the masters' items on their pages, puts
/// each page's items in the order of the layers, and gives out the UIDs.
void CompleteTree(Model& model);

}  // namespace headless
