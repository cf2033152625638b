/*
 * Builds containers whose content can be scrolled by swiping. The builder for scrollable frames
 * works out the directions from geometry and label, registers the container, and then fills it
 * with an image of the content followed by the overlays nested in it, all measured from one
 * origin. The builder for plain container overlays goes by the sizes alone and holds just images.
 * Both create their dictionary through the same helper, which sets the layout policy and the swipe
 * handlers.
 */
#include "native/alt_text.h"
#include "native/builders/builders.h"
#include "native/builders/content_images.h"
#include "native/builders/descriptions.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "native/registry/overlay_registry.h"

namespace brod {
namespace {

// The values of the label "ScrollDirection" that restrict it.
constexpr std::int32_t kScrollVerticallyOnly = 2;
// Any value but these two leaves the directions as the geometry gave them.
constexpr std::int32_t kScrollHorizontallyOnly = 3;

// Indicators are on unless set otherwise, and `BuildContainerOverlay` relies on that when it gives
// the two directions alone.
struct Scrolling {
  bool horizontal = false;
  bool vertical = false;
  bool showIndicators = true;
};

// Works in three steps: content larger than the frame scrolls, the initial view may add a
// direction, and the label may then take one away.
Scrolling ReadScrolling(const ScriptLabelReader& label, const ScrollGeometry& geometry) {
  const auto& [frame, offset, size] = geometry;
  const PixelSize frameSize = PixelSizeOf(frame);
  // Sizes are compared in pixels, and equal ones do not scroll: content 300 wide in a frame 300
  // wide stays put.
  Scrolling scrolling{size.width > frameSize.width, size.height > frameSize.height,
                      ReadLabelBool(label, property::kShowScrollIndicators)};

  if (ReadLabelBool(label, property::kUseInitialDesignView)) {
    // Content that leaves part of the frame empty can be pulled into that part.
    const TWRect content = TWRect::FromSize(offset.x, offset.y, size.width, size.height);
    // A negative inset grows the rectangle, so an edge that misses the frame's by no more than the
    // tolerance is not taken for a gap. Content that starts at 120 in a frame that starts at 100
    // leaves a gap of 20, which turns on horizontal scrolling if the tolerance is smaller than
    // that.
    const TWRect reach = content.Inset(-kTolerance);
    scrolling.horizontal |= reach.left > frame.left || reach.right < frame.right;
    scrolling.vertical |= reach.top > frame.top || reach.bottom < frame.bottom;
  }

  // Comes last because it overrides both tests above. It can switch a direction off but never on.
  const std::int32_t direction = ReadLabelInt(label, property::kScrollDirection);
  if (direction == kScrollVerticallyOnly) scrolling.horizontal = false;
  if (direction == kScrollHorizontallyOnly) scrolling.vertical = false;
  return scrolling;
}

void BuildScrollHandlers(const ObjectPtr& container, const Scrolling& scrolling) {
  const auto scrollOn = [](WideView swipe) {
    return DictionaryOf({{u"Type", swipe}, {u"Handler", u"scroll"}});
  };
  std::vector<ObjectPtr> handlers;
  if (scrolling.horizontal) handlers.push_back(scrollOn(u"horizontalSwipe"));
  if (scrolling.vertical) handlers.push_back(scrollOn(u"verticalSwipe"));
  // A container that scrolls in neither direction gets no "ShowScrollIndicator" either, whatever
  // the label says about it.
  if (handlers.empty()) return;
  SetDictEntries(container, {{u"EventHandlers", ArrayOf(handlers)},
                             {u"ShowScrollIndicator", scrolling.showIndicators}});
}

ObjectPtr NewScrollingContainer(const PageBuild& build, WideView id, const TWRect& frame,
                                const Scrolling& scrolling) {
  ObjectPtr container = NewDescription(build, u"Container", id, frame);
  SetDictString(container, u"LayoutPolicy", u"None");
  BuildScrollHandlers(container, scrolling);
  return container;
}

// `base` is taken by value because the appending changes it; the caller's text stays as it was.
WideString ContentID(WideString base, const NTXOverlayParams& record) {
  return base.append(u"_Content").append(OrientationSuffix(record.context.orientation));
}

/// Appends the overlays in the container, with their bounds measured from `origin`.
ErrorCode BuildNestedOverlays(const PageBuild& build, const NTXOverlayParams& record,
                              const TWPoint& origin, std::vector<ObjectPtr>& children) {
  // The overlays are built into a list of their own first, so a failure leaves `children` as it
  // was.
  std::vector<ObjectPtr> nested;
  BROD_TRY(BuildOverlayDictionaries(build, record.children, nested));
  for (const ObjectPtr& overlay : nested) {
    const TWRect bounds = GetDictRect(overlay, u"Bounds").value_or(TWRect());
    // With the origin at (100, 200), an overlay at (150, 230) ends up at (50, 30).
    overlay->Set(u"Bounds", NewRectArray(bounds.Moved(-origin.x, -origin.y)));
    children.push_back(overlay);
  }
  return kSuccess;
}

}  // namespace

ErrorCode BuildScrollableFrameContainer(const PageBuild& build, const NTXOverlayParams& record,
                                        ObjectPtr& out) {
  const ScriptLabelReader label(record.item);
  const ScrollGeometry geometry = GetScrollGeometry(record);
  out = NewScrollingContainer(build, record.Id(), geometry.frame, ReadScrolling(label, geometry));
  // The alternative text of a state's item is the multi-state object's, which has it already.
  if (!host::Interactivity().IsMultiStateObject(record.item)) AddAltTextToDictionary(out, record);

  SetOrientationNumber(out, record.context.orientation);
  // The container has to be registered before its nested overlays are built, since they are told
  // through `build.Inside` whether it was.
  const bool isRegistered = RegisterContainerDictionary(build, out, ContentMatch::kAllow);

  // The viewer starts with the children's origin in the frame's corner.
  const TWPoint content = geometry.contentOffset;
  // With a frame at (100, 100) and content at (80, 100), the initial view measures from the frame,
  // so the image is given the offset (20, 0) and the layout's view is kept. Without it the origin
  // is the content's own corner, the offset is (0, 0), and the viewer opens at the start of the
  // content.
  const TWPoint origin =
      ReadLabelBool(label, property::kUseInitialDesignView) ? geometry.frame.LeftTop() : content;
  WideString base = record.Id();
  // The child's UID goes into the image's ID, so that other content in the same frame gets another
  // ID.
  AppendUnderscoreNumber(base, static_cast<std::int32_t>(record.childUID));

  std::vector<ObjectPtr> children;
  // The image is added first, so that it precedes the nested overlays in "Children".
  BROD_TRY(BuildImageOverlay(
      build, record,
      {ContentID(base, record), geometry.contentSize, {origin.x - content.x, origin.y - content.y}},
      children));
  BROD_TRY(BuildNestedOverlays(build.Inside(out, isRegistered), record, origin, children));
  out->Set(u"Children", ArrayOf(children));
  return kSuccess;
}

ErrorCode BuildContainerOverlay(const PageBuild& build, const NTXOverlayParams& record,
                                ObjectPtr& out) {
  const auto [frame, offset, size] = GetScrollGeometry(record);
  // Unlike `ReadScrolling`, this compares unrounded sizes with a tolerance and reads no label, so
  // neither a restricted direction nor an initial view has an effect here.
  out = NewScrollingContainer(
      build, record.Id() + u"_Container", frame,
      {size.width > frame.Width() + kTolerance, size.height > frame.Height() + kTolerance});
  AddAltTextToDictionary(out, record);

  std::vector<ObjectPtr> images;
  BROD_TRY(BuildImageOverlay(build, record, {ContentID(record.Id(), record), size}, images));
  out->Set(u"Children", ArrayOf(images));
  return kSuccess;
}

}  // namespace brod
