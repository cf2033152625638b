#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "host/text_lines.h"

struct UrlDestination {
  WideString url;
};

struct PageDestination {
  /// The document that has the page, which need not exist. Without a path for the link's own.
  LXFile document;
  /// The page need not exist either.
  std::int32_t pageIndex = 0;
};

struct Hyperlink {
  /// That of the item which is its source, or whose text is.
  UID uid{};
  /// Never empty: the host names the links that the user did not.
  WideString name;
  std::variant<UrlDestination, PageDestination> destination;
};

/// A hyperlink on text.
struct TextHyperlink {
  Hyperlink link;
  /// All of the linked text, which may begin and end in other frames.
  TextRange range;
};

class IHyperlinks : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x13501};

  /// The hyperlink whose source is the item as a whole.
  virtual std::optional<Hyperlink> GetItemHyperlink(UIDRef item) const = 0;
  /// The hyperlinks of a text item that have a character in `range`, in the order of the text.
  virtual std::vector<TextHyperlink> GetTextHyperlinks(UIDRef item, TextRange range) const = 0;
};

namespace host {

inline IHyperlinks& Hyperlinks() { return Service<IHyperlinks>(); }

}  // namespace host
