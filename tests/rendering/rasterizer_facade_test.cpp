/*
 * Checks the facade that rasterises chosen page items into an encoded stream: the pixels, the
 * effect of the options, the error codes, and that failures write nothing. The tests call
 * Rasterize, which leaves the bytes of its latest call in written_ for them to inspect.
 */
#include "rendering/rasterizer_facade.h"

#include <cmath>

#include "rendering_test.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using namespace test;

class RasterizerFacadeTest : public RenderingTest {
 protected:
  // The black frame covers the page behind both items but is never passed to the facade, so any
  // black in a result would mean that more than the listed items was drawn.
  RasterizerFacadeTest() {
    OpenPage(R"({"type": "frame", "fill": "#000000"},
                {"type": "frame", "id": "a", "bounds": [10, 10, 20, 20], "fill": "#ff0000"},
                {"type": "frame", "id": "b", "bounds": [30, 30, 20, 20], "fill": "#0000ff"})");
  }

  ErrorCode Rasterize(const ObjectPtr& options, std::int32_t side = 40) {
    MemoryStream stream;
    const ErrorCode code =
        facade_->RasterizeItems({Find(u"a"), Find(u"b")}, side, side, {}, options, stream);
    // Replaced on failure as well, so bytes of an earlier call cannot be mistaken for those of
    // this one.
    written_ = stream.Bytes();
    return code;
  }

  InterfacePtr<Facade::IBroadsheetRasterizerFacade> facade_ =
      host::QueryUtils<Facade::IBroadsheetRasterizerFacade>();
  std::string written_;
};

TEST_F(RasterizerFacadeTest, DrawsTheItemsAloneAsTheOptionsSay) {
  EXPECT_EQ(facade_->GetItemsBounds({Find(u"a"), Find(u"b")}), (TWRect{10, 10, 50, 50}));
  ASSERT_EQ(Rasterize(nullptr), kSuccess);
  // The bounds span 40 units and the image 40 pixels, so one unit is one pixel: "a" lands at 0 and
  // "b", 20 units further on, at 20. The gaps stay clear.
  EXPECT_EQ(DecodeImage(written_).pixels,
            Picture(40, 40, kClear).Fill(0, 0, 20, 20, kRed).Fill(20, 20, 20, 20, kBlue).pixels);

  const ObjectPtr options = NewDictionaryObject();
  SetDictBool(options, u"IncludeAlpha", false);
  SetDictInt(options, u"RasterizationScale", 2);
  ASSERT_EQ(Rasterize(options), kSuccess);
  // White instead of clear shows that alpha is off. It also shows that scale 2 leaves the image 40
  // wide: at 80, "a" would reach x = 40 and this pixel would be red.
  EXPECT_EQ(DecodeImage(written_).At(35, 5), kWhite);

  SetDictString(options, u"Compression", u"jpeg");
  SetDictInt(options, u"ImageResolution", 300);
  ASSERT_EQ(Rasterize(options), kSuccess);
  // After the identifier come version 1.1, unit 1 for dots per inch, and both densities as 0x012c,
  // which is 300. The explicit length keeps the string from ending at its zero byte.
  EXPECT_EQ(written_.substr(6, 12), std::string("JFIF\0\1\1\1\1\x2c\1\x2c", 12));
}

TEST_F(RasterizerFacadeTest, RefusesWhatIsInvalidAndThenWritesNothing) {
  const ObjectPtr values = NewDictionaryObject();
  // A compression name in the wrong case is refused, while a value that is not a string at all is
  // accepted. Resolutions from 18 to 600 are valid, both ends included.
  const std::tuple<WideView, ObjectPtr, ErrorCode> cases[] = {
      {u"Compression", values->NewString(u"PNG"), kInvalidArgumentErr},
      {u"Compression", values->NewInteger(7), kSuccess},
      {u"Downsampling", values->NewString(u"nearest"), kInvalidArgumentErr},
      {u"JPEGQuality", values->NewString(u"best"), kInvalidJpegQualityErr},
      {u"ImageResolution", values->NewInteger(17), kInvalidArgumentErr},
      {u"ImageResolution", values->NewInteger(18), kSuccess},
      {u"ImageResolution", values->NewInteger(600), kSuccess},
      {u"ImageResolution", values->NewInteger(601), kInvalidArgumentErr},
      {u"RasterizationScale", values->NewReal(0), kInvalidArgumentErr},
      {u"RasterizationScale", values->NewReal(NAN), kInvalidArgumentErr},
      {u"RasterizationScale", values->NewReal(INFINITY), kInvalidArgumentErr},
  };
  for (const auto& [key, value, code] : cases) {
    const ObjectPtr options = NewDictionaryObject();
    options->Set(key, value);
    EXPECT_EQ(Rasterize(options), code) << ToUtf8(key);
    EXPECT_EQ(written_.empty(), code != kSuccess);
  }
  EXPECT_EQ(Rasterize(nullptr, 0), kInvalidArgumentErr);
  EXPECT_EQ(Rasterize(nullptr, -1), kInvalidArgumentErr);
  MemoryStream stream;
  EXPECT_EQ(facade_->RasterizeItems({}, 1, 1, {}, nullptr, stream), kInvalidArgumentErr);
}

TEST_F(RasterizerFacadeTest, LetsNoGraphicsErrorOut) {
  // The exception is thrown from inside drawing and must come back as an error code. The listener
  // stays attached until the end of the test.
  const DrawListener thrower({DrawEventID::kItem}, [](DrawEventID, const DrawEventData&) -> bool {
    throw VXL_NT_MT::CVXLError(GraphicsError::kOutOfMemory, "full");
  });
  EXPECT_EQ(Rasterize(nullptr), kOutOfMemory);
}

}  // namespace
}  // namespace brod
