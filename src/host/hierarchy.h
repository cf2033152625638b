#pragma once

#include "host/session.h"
#include "host/uid.h"

enum class ItemKind {
  /// The reference names nothing.
  kNone,
  kDocument,
  kSpread,
  kPage,
  /// One appearance of a button or a multi-state object: their child, and the parent of its items.
  kState,

  // The page items.
  /// A rectangle or ellipse that clips its children.
  kFrame,
  kGroup,
  kImage,
  /// A text frame.
  kText,
  kMovie,
  kSound,
  kHtml,
  kButton,
  kMultiState,
};

/// Whether the designer placed it on a page, and so can label it.
constexpr bool IsPageItem(ItemKind kind) { return kind >= ItemKind::kFrame; }

/// The tree of a document: spreads hold pages, pages hold page items, and those hold more.
///
/// An item of a master is among the children of each page that shows it, with a UID of its own
/// there. All those appearances share their labels and links with the original.
class IHierarchy : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2C04};

  virtual ItemKind GetKind(UIDRef object) const = 0;

  /// None for a spread. An anchored item's parent is its text frame.
  virtual UIDRef GetParent(UIDRef object) const = 0;
  /// Back to front, hidden layers included. A button or multi-state object has one child, the
  /// state that it shows; a text frame has none.
  virtual UIDList GetChildren(UIDRef object) const = 0;
  /// The page items that `GetChildren` leads to at any depth, each before those that it holds.
  virtual UIDList GetDescendants(UIDRef object) const = 0;
  /// The items that stand in the lines of a text frame, in the order of its text.
  virtual UIDList GetAnchoredItems(UIDRef textFrame) const = 0;

  /// The page that the object is on, however deep. A page is its own owner; a spread has none.
  virtual UIDRef GetOwnerPage(UIDRef object) const = 0;
  /// A spread is its own spread.
  virtual UIDRef GetSpread(UIDRef object) const = 0;
  /// For the appearance of a master's item on a page, the original; otherwise none.
  virtual UIDRef GetMasterItem(UIDRef item) const = 0;
};

namespace host {

inline const IHierarchy& Hierarchy() { return Service<IHierarchy>(); }

}  // namespace host
