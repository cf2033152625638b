#pragma once

#include <functional>

#include "host/draw_manager.h"
#include "rendering/document_rasterizer.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/images.h"

namespace test {

/// Answers draw events with a function for as long as it lives.
class DrawListener {
 public:
  using Answer = std::function<bool(DrawEventID, const DrawEventData&)>;

  DrawListener(std::vector<DrawEventID> events, Answer answer);

 private:
  DrawEventHandlerScope attached_;
};

class RenderingTest : public HostTest {
 protected:
  RenderingTest() { rasterizer_.SetCompression(brod::RasterCompression::kPng); }

  /// Opens a document with one page of 100 x 100. The arguments are those of `OnePage`.
  void OpenPage(std::string_view items, std::string_view more = {});
  void Open(std::string_view json) { document_ = &OpenDocument(Path(u"a.lecd"), json); }
  UIDRef Page(std::size_t index = 0) const { return document_->GetPages().at(index); }
  UIDRef Find(WideView id) const { return Item(*document_, id); }

  // These fail the test when the render does.
  Picture RenderPage(brod::PixelSize size = {100, 100}, std::size_t index = 0);
  Picture RenderItem(WideView id, brod::PixelSize size);
  std::string Encode(const brod::Raster& raster);

  IDocument* document_ = nullptr;
  brod::DocumentRasterizer rasterizer_;
};

}  // namespace test
