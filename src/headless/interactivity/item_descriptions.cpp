/*
 * Names items for people: by their own name, by that of the frame around media or HTML, or by
 * their kind.
 */
#include "headless/interactivity/item_descriptions.h"

#include "headless/document/model.h"

namespace headless {
namespace {

constexpr std::pair<ItemKind, WideView> kKindNames[] = {
    {ItemKind::kFrame, u"rectangle"}, {ItemKind::kGroup, u"group"},
    {ItemKind::kImage, u"image"},     {ItemKind::kText, u"text frame"},
    {ItemKind::kMovie, u"movie"},     {ItemKind::kSound, u"sound"},
    {ItemKind::kHtml, u"HTML"},       {ItemKind::kButton, u"button"},
    {ItemKind::kState, u"state"},     {ItemKind::kMultiState, u"multi-state"},
};

WideView KindName(UIDRef item) {
  const auto* frame = FindContent<Frame>(item);
  // Must come before the table, which would call any frame a rectangle.
  if (frame && frame->shape == Frame::Shape::kEllipse) return u"ellipse";
  const Node* node = FindNode(item);
  for (const auto& [kind, name] : kKindNames) {
    if (node && node->kind == kind) return name;
  }
  return u"item";
}

}  // namespace

WideString ItemDescriptions::GetName(UIDRef item) const {
  const Node* node = FindNode(item);
  if (!node) return {};
  const bool goesByFrame =
      node->properties->name.empty() && (node->As<Media>() || node->As<Html>());
  // Unnamed media or HTML takes its parent's name, which may be empty too and needs the parent to
  // exist.
  return (goesByFrame ? node->parent : node)->properties->name;
}

WideString ItemDescriptions::GetDescriptiveName(UIDRef item) const {
  const WideString name = GetName(item);
  return name.empty() ? WideString(KindName(item)) : name;
}

std::optional<WideString> ItemDescriptions::GetAltText(UIDRef item) const {
  const Node* node = FindNode(item);
  // An empty text counts as none, so a caller cannot tell it from a missing item.
  if (!node || node->properties->alt.empty()) return std::nullopt;
  return node->properties->alt;
}

}  // namespace headless
