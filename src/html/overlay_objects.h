#pragma once

#include <map>
#include <optional>

#include "host/html_dom.h"
#include "shared/overlay_kind.h"

namespace brod {

/// The overlays of one session that have a data file, and the page items that they belong to.
class OverlayObjects {
 public:
  struct Object {
    /// The data file's path in the article.
    WideString data;
    WideString mimeType;
  };

  /// For an item that becomes an object element of that class. Both refuse an empty path, and a
  /// kind that has no data file.
  [[nodiscard]] bool RegisterOverlayItem(UIDRef item, OverlayKind kind, WideView data,
                                         WideView className);
  /// For an item whose own element is to have that class.
  [[nodiscard]] bool RegisterItemObject(UIDRef item, OverlayKind kind, WideView data,
                                        WideView className);

  /// The class that `RegisterItemObject` was given.
  std::optional<WideString> FindItemObjectText(UIDRef item) const;
  bool HasItemObject(UIDRef item) const { return itemObjects_.contains(item.uid); }

  /// Appends the object element to `list`. False unless `RegisterOverlayItem` took the item.
  bool CreateOverlayObjectNode(UIDRef item, Loom::CHTMLNode& list) const;

  /// By their handler names, such as "audio-handler-0".
  const std::map<WideString, Object>& All() const { return objects_; }

 private:
  struct OverlayItem {
    WideString handlerName;
    WideString className;
  };

  WideString MakeHandlerName(OverlayKind kind);
  /// Answers the new object's handler name.
  std::optional<WideString> RegisterOverlayObject(OverlayKind kind, WideView data);

  std::map<OverlayKind, std::uint32_t> handlerCounters_;
  std::map<WideString, Object> objects_;
  std::map<UID, OverlayItem> overlayItems_;
  std::map<UID, WideString> itemObjects_;
};

}  // namespace brod
