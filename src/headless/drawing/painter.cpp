/*
 * Draws a spread or a single item from back to front, painting what the draw-event handlers do not
 * take over. `DrawItem` and `DrawWithChildren` call each other down the tree, and hand on the
 * matrix to the spread because the filter is tested in the spread's coordinates. State scopes undo
 * an item's transform and clip before its sibling's turn. Once `MustStop` is true, page items
 * still to come return early.
 */
#include "headless/drawing/painter.h"

#include <algorithm>
#include <cmath>

#include "headless/document/node_geometry.h"
#include "headless/drawing/item_painting.h"
#include "headless/drawing/stacking.h"

namespace headless {
namespace {

/// How far the swashes and descenders of large type may reach beyond their frame.
constexpr TWReal kTypeOverhang = 72;

/// Composes what is drawn while it lives, and then puts that on the port as one translucent sheet.
class [[nodiscard]] OpacityScope : Pinned {
 public:
  OpacityScope(cairo_t* cairo, const Node& node)
      : cairo_(cairo), opacity_(node.properties->opacity) {
    if (opacity_ >= 1) return;
    ClipAround(node);
    cairo_push_group(cairo_);
  }
  ~OpacityScope() {
    if (opacity_ >= 1) return;
    cairo_pop_group_to_source(cairo_);
    cairo_paint_with_alpha(cairo_, opacity_);
  }

 private:
  /// The sheet is as large as the clip. One along whole pixels costs nothing.
  void ClipAround(const Node& node) {
    const TWRect box =
        CurrentMatrix(cairo_).Transform(BoundsOf(node, BoundsKind::kPainted).Inset(-kTypeOverhang));
    cairo_save(cairo_);
    // In device units the rounding falls on whole pixels: 10.3 to 20.2 becomes 10 to 21.
    cairo_identity_matrix(cairo_);
    TWRect clip;
    cairo_clip_extents(cairo_, &clip.left, &clip.top, &clip.right, &clip.bottom);
    clip = Intersection(clip, box);
    AddRectangle(cairo_, {std::floor(clip.left), std::floor(clip.top), std::ceil(clip.right),
                          std::ceil(clip.bottom)});
    // Cairo's path is not part of the saved state, so the rectangle outlives this call, while a
    // clip set before it would be undone.
    cairo_restore(cairo_);
    cairo_clip(cairo_);
  }

  cairo_t* cairo_;
  double opacity_;
};

bool ShowsPlacedFile(ItemKind kind) {
  return kind == ItemKind::kImage || kind == ItemKind::kMovie || kind == ItemKind::kSound ||
         kind == ItemKind::kHtml;
}

}  // namespace

DrawOutcome Painter::Draw(const Node& node) {
  if (node.kind == ItemKind::kSpread) {
    DrawSpread(node);
  } else if (node.kind == ItemKind::kPage) {
    DrawSpread(*node.parent);
  } else if (node.parent) {
    DrawFromSpread(node);
  }
  // Tested first, because `MustStop` is true for an error too and would report it as an
  // interruption.
  if (port_.GetPendingError() != GraphicsError::kNone) return DrawOutcome::kFailed;
  return MustStop(node) ? DrawOutcome::kInterrupted : DrawOutcome::kComplete;
}

void Painter::DrawSpread(const Node& spread) {
  // Taking this event also skips the end event; taking the next one replaces only the content.
  if (Send(DrawEventID::kSpread, spread)) return;
  if (!Send(DrawEventID::kBeginSpread, spread)) {
    // The paper of all pages comes before the items, or it would cover what reaches over from a
    // neighbouring page.
    for (const Node* page : spread.children) {
      const CairoStateScope state(port_.Context());
      if (!Send(DrawEventID::kPaper, *page) &&
          TryTransform(port_.Context(), InnerToSpread(*page))) {
        PaintContent(port_, *page);
      }
    }
    // Each layer is looked at only when its item's turn comes: a handler may have shown it.
    for (const Node* item : ItemsBackToFront(spread)) {
      if (item->IsOnVisibleLayer()) DrawFromSpread(*item);
    }
  }
  Send(DrawEventID::kEndSpread, spread);
}

void Painter::DrawFromSpread(const Node& node) {
  // Of the ancestors only the transforms count here, not their clips or opacity.
  const TWMatrix parentToSpread = InnerToSpread(*node.parent);
  const CairoStateScope state(port_.Context());
  if (TryTransform(port_.Context(), parentToSpread)) DrawItem(node, parentToSpread);
}

void Painter::DrawItem(const Node& node, const TWMatrix& parentToSpread) {
  if (IsPageItem(node.kind) && (!PassesFilter(node, InnerToParent(node) * parentToSpread) ||
                                MustStop(node) || IsTakenByHandler(node))) {
    return;
  }
  const TWMatrix innerToParent = InnerToParent(node);
  const CairoStateScope state(port_.Context());
  if (!TryTransform(port_.Context(), innerToParent)) return;
  // Declared after the state scope and so destroyed before it: the sheet is painted while the
  // item's clip still holds.
  const OpacityScope opacity(port_.Context(), node);
  DrawWithChildren(node, innerToParent * parentToSpread);
}

void Painter::DrawWithChildren(const Node& node, const TWMatrix& innerToSpread) {
  PaintContent(port_, node);
  if (!node.children.empty()) {
    // This scope ends before the stroke, which the frame's clip would otherwise cut.
    const CairoStateScope state(port_.Context());
    ClipToFrame(port_, node);
    for (const Node* child : node.ShownChildren()) {
      if (ShowsInParent(*child)) DrawItem(*child, innerToSpread);
    }
  }
  PaintStroke(port_, node);
}

bool Painter::PassesFilter(const Node& node, const TWMatrix& innerToSpread) const {
  if (!viewPort_.filter) return true;
  // Unlike `Intersection`, this lets an item without width or height meet the area.
  const TWRect& area = *viewPort_.filter;
  // A line from x 50 to 50 meets an area from 0 to 100; a box that only touches an edge does not.
  const TWRect box = BoundsOf(node, BoundsKind::kPainted, innerToSpread);
  return box.left < area.right && area.left < box.right && box.top < area.bottom &&
         area.top < box.bottom;
}

bool Painter::IsTakenByHandler(const Node& item) {
  // A placed file gets both events: `Send` stands left of `||` below, so a taken first event does
  // not suppress the second.
  const bool takenAsPlaced = ShowsPlacedFile(item.kind) && Send(DrawEventID::kPlacedItem, item);
  return Send(DrawEventID::kItem, item) || takenAsPlaced;
}

bool Painter::Send(DrawEventID event, const Node& node) {
  return host::DrawEvents().Dispatch(event, {node.Ref(), flags_, &viewPort_});
}

bool Painter::MustStop(const Node& node) {
  // The flag stands first, so that after a stop neither handlers nor the interrupter are asked
  // again.
  interrupted_ = interrupted_ || port_.GetPendingError() != GraphicsError::kNone ||
                 Send(DrawEventID::kAbortCheck, node) ||
                 (viewPort_.interrupter && viewPort_.interrupter());
  return interrupted_;
}

}  // namespace headless
