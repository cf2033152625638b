#pragma once

#include <zlib.h>

#include <functional>
#include <string_view>

#include "host/scope.h"

namespace headless {

/// Makes one raw deflate stream, and passes through what is compressed already: all of a PNG or
/// JPEG file, and of any other the pieces that fail a trial. One file often holds both sorts, as a
/// PDF with photographs does.
class Deflater : Pinned {
 public:
  /// Takes the output; false when it cannot.
  using Sink = std::function<bool(std::string_view)>;

  explicit Deflater(Sink sink);
  ~Deflater();

  [[nodiscard]] bool Write(std::string_view bytes);
  [[nodiscard]] bool Finish();

 private:
  int ChooseLevel(std::string_view piece);
  bool SetLevel(int level);
  /// Calls `step` with fresh room for output until it leaves some of that room unused.
  bool Drain(const std::function<int()>& step);

  Sink sink_;
  z_stream stream_{};
  int level_ = Z_DEFAULT_COMPRESSION;
  /// In bytes of input: where the next piece is judged, and how far on the one after that.
  std::size_t nextTrial_ = 0;
  std::size_t stride_ = 0;
};

}  // namespace headless
