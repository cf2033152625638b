/*
 * Writes a model by parsing its source text again and changing only the members that the model may
 * have altered, so that everything else survives. The ordered JSON type keeps the keys in their
 * order. Each node finds its object through the path noted when it was read, so source, paths and
 * the order of actions and runs must still match. Defaults are not added where the source left
 * them out.
 */
#include "headless/document/lecd/writer.h"

#include <nlohmann/json.hpp>

#include "host/labels.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kIndent = 2;

/// Sets a member, unless it is absent and `value` is what its absence means.
void Put(Json& object, const std::string& key, const Json& value, const Json& absent) {
  if (object.contains(key) || value != absent) object[key] = value;
}

void PutText(Json& object, const std::string& key, const WideString& text) {
  Put(object, key, ToUtf8(text), "");
}

// Rebuilds the object in its earlier order. From b "1", a "", c "2" and a model with b "3", d "4"
// come b "3", a "", d "4": c was removed, the empty a stays.
void PutLabels(Json& owner, const LabelMap& labels) {
  const Json earlier = owner.value("labels", Json::object());
  Json written = Json::object();
  for (const auto& [key, value] : earlier.items()) {
    // The model does not hold labels that were written empty.
    const bool wasEmpty = value.get_ref<const std::string&>().empty();
    if (wasEmpty || labels.contains(FromUtf8(key))) written[key] = value;
  }
  for (const auto& [key, value] : labels) written[ToUtf8(key)] = ToUtf8(value);
  Put(owner, "labels", written, Json::object());
}

// The default label can stand under "label" or inside "labels". It stays among "labels" only if
// the source has it there and has no "label". The map is a copy, as the label is taken out of it.
void PutItemLabels(Json& item, LabelMap labels) {
  const bool defaultIsKeyed =
      item.contains("labels") && item["labels"].contains(ToUtf8(kDefaultLabelKey));
  if (item.contains("label") || !defaultIsKeyed) {
    const auto label = labels.extract(WideString(kDefaultLabelKey));
    PutText(item, "label", label ? label.mapped() : WideString());
  }
  PutLabels(item, labels);
}

void UpdateLink(Json& owner, const std::optional<Hyperlink>& link) {
  // `at` throws if the source has no "link", so a link cannot be added through the model.
  if (link) PutText(owner.at("link"), "document", link->document);
}

void UpdateActions(Json& owner, const std::vector<Action>& actions) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Matches actions by index; reordering them in the model would put the files in the wrong
    // objects.
    PutText(owner.at("actions").at(i), "file", actions[i].file);
  }
}

void UpdateItem(Json& item, const Node& node) {
  UpdateLink(item, node.properties->link);
  if (const Button* button = node.As<Button>()) UpdateActions(item, button->actions);
  if (const Text* text = node.As<Text>()) {
    for (std::size_t i = 0; i < text->runs.size(); ++i) {
      UpdateLink(item.at("runs").at(i), text->runs[i].link);
    }
  }
  PutItemLabels(item, node.properties->labels);
  if (const Image* image = node.As<Image>()) PutText(item, "file", image->file);
  if (const Html* html = node.As<Html>()) PutText(item, "package", html->package);
  if (const Media* media = node.As<Media>()) {
    PutText(item, "file", media->file);
    PutText(item, "poster", media->poster);
    Put(item, "playOnLoad", media->playOnLoad, false);
    // Written only on a change, so that a delay of 2 in the source does not turn into 2.0.
    if (item.value("delay", 0.0) != media->delay) item["delay"] = media->delay;
  }
  if (const MultiState* multiState = node.As<MultiState>()) {
    // Read from the node rather than its properties, because appearances have their own state.
    Put(item, "active", node.activeState, 0);
    Put(item, "hiddenUntilTriggered", multiState->hiddenUntilTriggered, false);
  }
}

void UpdateLayers(Json& document, const std::vector<DocumentLayer>& layers) {
  Json written = document.value("layers", Json::array());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Indexing past the end would add an element, so a layer missing from the source is written
    // only when hidden.
    if (i < written.size() || !layers[i].visible)
      Put(written[i], "visible", layers[i].visible, true);
  }
  Put(document, "layers", written, Json::array());
}

void UpdatePreferences(Json& document, const Model& model) {
  Json written = Json::object();
  // Built anew from the model, so a preference removed there disappears here as well.
  for (const auto& [name, text] : model.preferences) written[name] = Json::parse(text);
  Put(document, "preferences", written, Json::object());
}

}  // namespace

std::string WriteModel(const Model& model) {
  Json document = Json::parse(model.source);
  PutLabels(document, model.root->properties->labels);
  UpdateLayers(document, model.layers);
  UpdatePreferences(document, model);
  for (const Node* node : model.nodes) {
    const Page* page = node->As<Page>();
    // An appearance has the path of its original and would overwrite it with its own state.
    if (!page && (!IsPageItem(node->kind) || node->original)) continue;
    Json& object = document.at(Json::json_pointer(node->properties->where));
    if (page) {
      UpdateActions(object, page->actions);
    } else {
      UpdateItem(object, *node);
    }
  }
  return document.dump(kIndent) + '\n';
}

}  // namespace headless
