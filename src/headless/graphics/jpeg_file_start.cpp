#include <array>
#include <string>
#include <vector>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/jpeg_writing.h"

namespace headless {
namespace {

/// Room for the markers that come before the rows, and a profile of a fair size.
constexpr std::size_t kHeadBufferSize = std::size_t{64} * 1024;

/// Keeps what libjpeg writes first, as far as it fits, in memory.
class HeadDestination : public jpeg_destination_mgr {
 public:
  HeadDestination() : jpeg_destination_mgr{} {
    init_destination = [](j_compress_ptr jpeg) {
      auto& self = Of(jpeg);
      self.next_output_byte = reinterpret_cast<JOCTET*>(self.buffer_.data());
      self.free_in_buffer = self.buffer_.size();
    };
    empty_output_buffer = [](j_compress_ptr jpeg) -> boolean { JpegErrors::Leave(jpeg->err); };
    term_destination = [](j_compress_ptr /*jpeg*/) {};
  }

  std::string_view Written() const { return {buffer_.data(), buffer_.size() - free_in_buffer}; }

 private:
  static HeadDestination& Of(j_compress_ptr jpeg) {
    return *static_cast<HeadDestination*>(jpeg->dest);
  }

  std::array<char, kHeadBufferSize> buffer_;
};

/// The markers up to the end of the frame header, which tells the image's size. Nothing when they
/// are not all there.
std::string_view UpToFrameHeader(std::string_view bytes) {
  constexpr std::size_t kMarkerSize = 2;
  constexpr std::size_t kLengthSize = 2;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  std::size_t at = kMarkerSize;
  while (at + kMarkerSize + kLengthSize <= bytes.size() && byte(at) == 0xFF) {
    const std::uint8_t code = byte(at + 1);
    const std::size_t end = at + kMarkerSize + (std::size_t{byte(at + 2)} << 8 | byte(at + 3));
    if (end > bytes.size()) break;
    // Frame headers are C0 to CF, but for the Huffman tables, C8 and the arithmetic conditioning.
    if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
      return bytes.substr(0, end);
    }
    at = end;
  }
  return {};
}

}  // namespace

std::string JpegFileStart(const ImageDescription& image, std::uint32_t quality) {
  JpegErrors errors;
  HeadDestination destination;
  jpeg_compress_struct jpeg{.err = &errors};
  const ScopeExit release([&] { jpeg_destroy_compress(&jpeg); });
  std::string head;
  // Whether the tables are the image's own changes only what follows the frame header, which
  // comes with the first row.
  const bool written = RunCodec(errors.exit, [&] {
    jpeg_create_compress(&jpeg);
    jpeg.dest = &destination;
    BeginJpeg(jpeg, image, quality, false, false);
    std::vector<JSAMPLE> blank(std::size_t{image.attributes.width} * image.attributes.components);
    JSAMPROW row = blank.data();
    jpeg_write_scanlines(&jpeg, &row, 1);
    head = UpToFrameHeader(destination.Written());
  });
  return written ? head : std::string();
}

}  // namespace headless
