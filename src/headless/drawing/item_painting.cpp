#include "headless/drawing/item_painting.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "headless/document/document.h"
#include "headless/document/node_geometry.h"
#include "headless/drawing/glyph_painting.h"
#include "headless/drawing/picture_prefetch.h"
#include "headless/drawing/text_ahead.h"
#include "headless/graphics/image_cache.h"
#include "headless/text/shaped_text.h"
#include "headless/text/text_layout.h"
#include "host/scope.h"

namespace headless {
namespace {

constexpr Color kPaper{255, 255, 255};
/// Stands for a placed file that cannot be shown.
constexpr Color kPlaceholderGray{192, 192, 192};
/// In the surface's units. FreeType refuses much more, and that would fail the whole page.
constexpr double kLargestType = 30'000;

class PathTracer final : public IOutlineInfo {
 public:
  explicit PathTracer(cairo_t* cairo) : cairo_(cairo) {}

  void MoveTo(const TWPoint& point) override {
    const auto [x, y] = WithinReach(point);
    cairo_move_to(cairo_, x, y);
  }
  void LineTo(const TWPoint& point) override {
    const auto [x, y] = WithinReach(point);
    cairo_line_to(cairo_, x, y);
  }
  void CurveTo(const TWPoint& control1, const TWPoint& control2, const TWPoint& end) override {
    cairo_curve_to(cairo_, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
  }
  void ClosePath() override { cairo_close_path(cairo_); }

 private:
  /// Beyond Cairo's range a corner would wrap around, and its rectangle come out somewhere else.
  TWPoint WithinReach(const TWPoint& corner) const {
    constexpr TWReal kReach = kMaxCoordinate;
    TWPoint point = corner;
    cairo_user_to_device(cairo_, &point.x, &point.y);
    if (std::max(std::abs(point.x), std::abs(point.y)) <= kReach) return corner;
    point = {std::clamp(point.x, -kReach, kReach), std::clamp(point.y, -kReach, kReach)};
    cairo_device_to_user(cairo_, &point.x, &point.y);
    return point;
  }

  cairo_t* cairo_;
};

void AddOutline(cairo_t* cairo, const Node& node) {
  PathTracer tracer(cairo);
  TraceOutline(node, tracer);
}

void SetColor(cairo_t* cairo, Color color) {
  constexpr double kFull = Color::kOpaque;
  cairo_set_source_rgba(cairo, color.red / kFull, color.green / kFull, color.blue / kFull,
                        color.alpha / kFull);
}

void Fill(CairoPort& port, const Node& node, Color color) {
  SetColor(port.Context(), color);
  AddOutline(port.Context(), node);
  cairo_fill(port.Context());
}

void PaintPicture(CairoPort& port, const Node& node, WideView path) {
  const TWRect& bounds = node.properties->bounds;
  if (bounds.IsEmpty()) return;
  // A placeholder stands for an overlay, and is meant to be shown so.
  const LXFile file = node.document->Resolve(path);
  auto& cache = host::Service<ImageCache>();
  // The pictures that follow start decoding before this one is waited for.
  cache.BeforeDecoding([&](ImageSize needed) { PrefetchFollowingPictures(node, needed); });
  cache.BeforeReducing([&](ImageSize needed) { ForeseeFollowingPictures(node, needed); });
  // While it waits for a worker's decoding, this thread lays out the text that it draws next.
  cache.WhileWaiting(TextToLayOutWhileWaiting(node));
  const ScopeExit forget([&] {
    cache.BeforeDecoding(nullptr);
    cache.BeforeReducing(nullptr);
    cache.WhileWaiting(nullptr);
  });
  const bool drawn = !EqualsIgnoringCase(file.Extension(), u"swf") && port.DrawImage(file, bounds);
  if (!drawn) Fill(port, node, kPlaceholderGray);
}

void PaintText(CairoPort& port, const Node& node) {
  cairo_t* cairo = port.Context();
  const CairoStateScope state(cairo);
  const bool smooth = (port.GetOptions() & kAntialiasTextOption) != 0;
  cairo_set_antialias(cairo, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  const TWMatrix matrix = CurrentMatrix(cairo);
  const double scale = std::max(std::hypot(matrix.a, matrix.b), std::hypot(matrix.c, matrix.d));

  const auto layout = LayOutText(node);
  const ShapedText& shaped = *layout->shaped;
  for (const GlyphRun& run : shaped.glyphRuns) {
    if (run.size * scale > kLargestType) continue;
    SetColor(cairo, run.color);
    PaintGlyphRun(port, pango_layout_get_text(shaped.layout.get()), run, scale);
  }
}

}  // namespace

void PaintContent(CairoPort& port, const Node& node) {
  if (node.kind == ItemKind::kPage) {
    Fill(port, node, kPaper);
  } else if (const auto* frame = node.As<Frame>()) {
    if (frame->fill) Fill(port, node, *frame->fill);
  } else if (const auto* image = node.As<Image>()) {
    PaintPicture(port, node, image->file);
  } else if (const auto* media = node.As<Media>()) {
    if (!media->poster.empty()) PaintPicture(port, node, media->poster);
  } else if (node.kind == ItemKind::kText) {
    PaintText(port, node);
  }
}

void ClipToFrame(CairoPort& port, const Node& node) {
  if (node.kind != ItemKind::kFrame) return;
  AddOutline(port.Context(), node);
  cairo_clip(port.Context());
}

void PaintStroke(CairoPort& port, const Node& node) {
  const auto* frame = node.As<Frame>();
  if (!frame || !frame->stroke || frame->stroke->weight <= 0) return;
  const Stroke& stroke = *frame->stroke;
  cairo_t* cairo = port.Context();
  const CairoStateScope state(cairo);

  // A stroke on one side is half of one that is twice as wide.
  const bool centered = stroke.alignment == StrokeAlignment::kCenter;
  if (!centered) {
    if (stroke.alignment == StrokeAlignment::kOutside) {
      // Against the outline's direction, because Cairo's SVG has no even-odd rule for clips.
      const TWRect around = node.properties->bounds.Inset(-2 * stroke.weight);
      AddRectangle(cairo, {around.right, around.top, around.left, around.bottom});
    }
    AddOutline(cairo, node);
    cairo_clip(cairo);
  }
  SetColor(cairo, stroke.color);
  cairo_set_line_width(cairo, centered ? stroke.weight : 2 * stroke.weight);
  AddOutline(cairo, node);
  cairo_stroke(cairo);
}

}  // namespace headless
