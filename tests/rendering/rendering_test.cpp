/*
 * Implements the shared helpers for rendering tests: a draw event handler that forwards to a
 * function, and fixture methods that open a small page and return renders as decoded pictures.
 */
#include "rendering_test.h"

#include <fmt/core.h>

#include "headless/objects/host_object.h"

namespace test {
namespace {

// Adapts a plain function to the host's handler interface; the same event list drives registering
// and unregistering, so the two stay matched.
class FunctionHandler final : public CTWUnknown<IDrwEvtHandler> {
 public:
  FunctionHandler(ITWUnknown& object, std::vector<DrawEventID> events, DrawListener::Answer answer)
      : CTWUnknown(object), events_(std::move(events)), answer_(std::move(answer)) {}

  void AttachHandler(IDrwEvtDispatcher& dispatcher) override {
    for (const auto event : events_) {
      dispatcher.RegisterHandler(event, *this, DrawEventPriority::kLast);
    }
  }
  void DetachHandler(IDrwEvtDispatcher& dispatcher) override {
    for (const auto event : events_) dispatcher.UnregisterHandler(event, *this);
  }
  bool OnDrawEvent(DrawEventID event, const DrawEventData& data) override {
    return answer_(event, data);
  }

 private:
  std::vector<DrawEventID> events_;
  DrawListener::Answer answer_;
};

}  // namespace

// The handler is attached to a host object made just for it, and the scope member takes the
// interface to that handler.
DrawListener::DrawListener(std::vector<DrawEventID> events, Answer answer)
    : attached_(
          InterfacePtr<IDrwEvtHandler>(&headless::HostObject::Create()->Attach<FunctionHandler>(
              std::move(events), std::move(answer)))) {}

void RenderingTest::OpenPage(std::string_view items, std::string_view more) {
  // Doubled braces are literal braces to the formatter. The items go into the array as they are,
  // and a comma precedes the extra members only when there are some, since JSON allows no trailing
  // comma.
  Open(fmt::format(
      R"({{"version": 1, "spreads": [{{"pages": [{{"size": [100, 100], "items": [{}]}}]}}]{}{}}})",
      items, more.empty() ? "" : ",", more));
}

Picture RenderingTest::RenderPage(brod::PixelSize size, std::size_t index) {
  MemoryStream stream;
  // A failure is recorded without returning, so the decoder below also runs on whatever was
  // written.
  EXPECT_EQ(rasterizer_.RenderSpreadOrItemToStream(Page(index), size, stream), kSuccess);
  return DecodeImage(stream.Bytes());
}

Picture RenderingTest::RenderItem(WideView id, brod::PixelSize size) {
  MemoryStream stream;
  EXPECT_EQ(rasterizer_.RenderItemToStream(Find(id), size, stream), kSuccess);
  return DecodeImage(stream.Bytes());
}

std::string RenderingTest::Encode(const brod::Raster& raster) {
  MemoryStream stream;
  EXPECT_EQ(rasterizer_.EncodeImage(raster, stream), kSuccess);
  return stream.Bytes();
}

}  // namespace test
