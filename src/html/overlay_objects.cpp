/*
 * Files each overlay's data path under a generated handler name and links page items to overlays
 * by uid. An item gets either an object element built from that entry or only a class for its own
 * element; both routes share the same registration, so either way the data file appears in the
 * full list.
 */
#include "html/overlay_objects.h"

#include "html/overlay_types.h"

namespace brod {

bool OverlayObjects::RegisterOverlayItem(UIDRef item, OverlayKind kind, WideView data,
                                         WideView className) {
  const auto handlerName = RegisterOverlayObject(kind, data);
  if (handlerName) overlayItems_[item.uid] = {*handlerName, WideString(className)};
  return handlerName.has_value();
}

bool OverlayObjects::RegisterItemObject(UIDRef item, OverlayKind kind, WideView data,
                                        WideView className) {
  if (!RegisterOverlayObject(kind, data)) return false;
  itemObjects_[item.uid] = className;
  return true;
}

std::optional<WideString> OverlayObjects::FindItemObjectText(UIDRef item) const {
  const auto found = itemObjects_.find(item.uid);
  if (found == itemObjects_.end()) return std::nullopt;
  return found->second;
}

bool OverlayObjects::CreateOverlayObjectNode(UIDRef item, Loom::CHTMLNode& list) const {
  const auto found = overlayItems_.find(item.uid);
  if (found == overlayItems_.end()) return false;
  const auto& [handlerName, className] = found->second;
  // Cannot throw: names in overlayItems_ come from a successful registration, and nothing removes
  // entries from objects_.
  const Object& object = objects_.at(handlerName);

  Loom::CHTMLNode& node = list.Append(std::make_unique<HTMLExport::HTMLObjectNode>());
  node.SetAttribute(u"type", object.mimeType);
  node.SetAttribute(u"class", className);
  node.SetAttribute(u"data", object.data);
  node.SetAttribute(u"id", handlerName);
  return true;
}

WideString OverlayObjects::MakeHandlerName(OverlayKind kind) {
  // Each kind counts from 0, so two videos and a sound become video-handler-0, video-handler-1 and
  // audio-handler-0.
  return WideString(OverlayKindToHtmlType(kind)) + u"-handler-" +
         IntegerText(handlerCounters_[kind]++);
}

std::optional<WideString> OverlayObjects::RegisterOverlayObject(OverlayKind kind, WideView data) {
  const WideView mimeType = GetOverlayMimeType(kind);
  // Checked before a name is made, so a refused overlay uses up no number.
  if (mimeType.empty() || data.empty()) return std::nullopt;
  const WideString handlerName = MakeHandlerName(kind);
  objects_[handlerName] = {WideString(data), WideString(mimeType)};
  return handlerName;
}

}  // namespace brod
