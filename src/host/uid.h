#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

class IDocument;
/// A document is also the database of its objects.
using IDataBase = IDocument;

/// Names an object within its document. A document gets the same UIDs at every opening.
enum class UID : std::uint32_t {};
inline constexpr UID kInvalidUID{0};

/// Names a spread, a page, a page item or a document itself, for as long as the document is open.
/// The default one names nothing. Every host question accepts it, and answers no, none or empty.
struct UIDRef {
  IDataBase* database = nullptr;
  UID uid = kInvalidUID;

  explicit operator bool() const { return database && uid != kInvalidUID; }
  friend auto operator<=>(const UIDRef&, const UIDRef&) = default;
};

using UIDList = std::vector<UIDRef>;

template <>
struct std::hash<UIDRef> {
  std::size_t operator()(const UIDRef& ref) const noexcept {
    return std::hash<IDataBase*>{}(ref.database) ^ std::hash<UID>{}(ref.uid);
  }
};
