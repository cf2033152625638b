#pragma once

#include <optional>

#include "host/document.h"

/// What page items are called.
class IItemDescriptions : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2053E};

  /// The name that the user gave the item; empty when there is none. A movie, sound or HTML item
  /// without one goes by its frame's.
  virtual WideString GetName(UIDRef item) const = 0;
  /// That name, or else what the item is: "rectangle", "button". Never empty, and not unique.
  virtual WideString GetDescriptiveName(UIDRef item) const = 0;
  /// The item's own alternative text, which may be empty; nothing when it has none.
  virtual std::optional<WideString> GetAltText(UIDRef item) const = 0;
};

namespace host {

inline IItemDescriptions& ItemDescriptions() { return Service<IItemDescriptions>(); }

}  // namespace host
