/*
 * Exercises the small helpers shared by the rest of the program: image headers, time stamps, file
 * names, text comparison and XML reading. The image tests build files byte by byte or alter
 * encoded ones, then ask for the size through SizeOf, which takes the orientation stored in a
 * picture into account. The other tests are mostly tables of inputs with the expected answer.
 */
#include <cmath>

#include "host/file_system.h"
#include "host/iso_time.h"
#include "shared/file_names.h"
#include "shared/image_files.h"
#include "shared/text_utilities.h"
#include "shared/xml_reading.h"
#include "support/host_test.h"
#include "support/images.h"
#include "support/picture_markers.h"

namespace brod {
namespace {

using namespace std::string_literals;

const std::string kPng = "\x89PNG\r\n\x1A\n";
// Start of image, then an application block of length 2. The length field counts its own two
// bytes, so the block is empty.
const std::string kJpeg = "\xFF\xD8\xFF\xE0\0\2"s;

std::optional<PixelSize> SizeOf(std::string bytes) {
  MemoryStream stream(std::move(bytes));
  return ReadImageSize(stream);
}

TEST(ImageFiles, TheSizeIsFoundBehindOtherChunksAndOnlyInAWholeHeader) {
  // All three say 300 by 200: 300 is 0x012C, little-endian in GIF and big-endian in the others.
  // The PNG first skips a chunk of one data byte and four checksum bytes. The JPEG has a table, a
  // marker without a length, stray bytes and a doubled FF before its frame, which names the height
  // before the width.
  for (const std::string& header : {
           "GIF87a\x2C\1\xC8\0"s,
           kPng + "\0\0\0\1tEXta....\0\0\0\x0DIHDR\0\0\1\x2C\0\0\0\xC8"s,
           kJpeg + "\xFF\xC4\0\3.\xFF\xD0junk\xFF\xFF\xC2\0\x11\x08\0\xC8\1\x2C"s,
       }) {
    EXPECT_EQ(SizeOf(header), (PixelSize{300, 200}));
    // Each header ends with the last byte of its size, so even one byte less has to give nothing.
    for (std::size_t size = 0; size < header.size(); ++size) {
      EXPECT_FALSE(SizeOf(header.substr(0, size)));
    }
  }
}

TEST(ImageFiles, NoLengthLeadsBackwardsOrInACircle) {
  // As a signed number this length is -12. A chunk also has 12 bytes of length, type and checksum,
  // so the next position would be the same chunk again, without end.
  EXPECT_FALSE(SizeOf(kPng + "\xFF\xFF\xFF\xF4tEXt........"));
  // Nothing after IEND counts, not even a sound header.
  EXPECT_FALSE(SizeOf(kPng + "\0\0\0\0IEND....\0\0\0\x0DIHDR\0\0\0\1\0\0\0\1"s));
  // A block length of 0 is impossible, as the field counts its own two bytes.
  EXPECT_FALSE(SizeOf(kJpeg + "\xFF\xE1\0\0\xFF\xC0\0\x11\x08\0\1\0\1"s));
}

// Any marker may follow the start of a JPEG: several encoders write tables first, with no JFIF or
// Exif block. Whatever draws on a page is a picture to every reader of picture files.
TEST(ImageFiles, AJpegIsKnownByItsStartAndAnyMarkerAfterIt) {
  const std::string frame = "\xFF\xC0\0\x11\x08\0\x14\0\x1E"s;
  for (const std::string& start :
       {"\xFF\xD8\xFF\xDB\0\2"s, "\xFF\xD8\xFF\xC4\0\2"s, "\xFF\xD8\xFF\xFE\0\2"s, kJpeg}) {
    MemoryStream stream(start + frame);
    EXPECT_EQ(SniffImageType(stream), ImageType::kJpeg);
    EXPECT_EQ(SizeOf(start + frame), (PixelSize{30, 20}));
  }
  // FF 00 is not a marker, and neither is a byte pair that does not start with FF.
  for (const std::string& other : {"\xFF\xD8\xFF\0"s, "\xFF\xD8\0\xDB"s}) {
    MemoryStream stream(other + frame);
    EXPECT_EQ(SniffImageType(stream), ImageType::kUnknown);
  }
  MemoryStream threeBytes("\xFF\xD8\xFF"s);
  EXPECT_EQ(SniffImageType(threeBytes), ImageType::kUnknown);

  // A whole picture from an encoder, with its JFIF block taken out.
  std::string encoded = test::JpegBytes({30, 20});
  ASSERT_EQ(encoded.substr(2, 2), "\xFF\xE0");
  const std::size_t blockLength =
      static_cast<unsigned char>(encoded[4]) << 8 | static_cast<unsigned char>(encoded[5]);
  // The length leaves out the two marker bytes, hence the extra 2: a length of 16 means 18 bytes
  // to remove.
  encoded.erase(2, 2 + blockLength);
  EXPECT_EQ(SizeOf(encoded), (PixelSize{30, 20}));
}

TEST(ImageFiles, AJpegThatItsCameraStoredOnItsSideIsAsWideAsItIsHigh) {
  const std::string stored = test::JpegBytes({30, 20});
  // Orientations 5 to 8 turn the picture by a quarter, so its sides swap. Alternating the byte
  // order gives both halves of the range big-endian and little-endian blocks.
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const bool bigEndian = orientation % 2 == 1;
    const auto size = SizeOf(test::WithMarkers(stored, test::ExifMarker(orientation, bigEndian)));
    EXPECT_EQ(size, (orientation >= 5 ? PixelSize{20, 30} : PixelSize{30, 20})) << orientation;
  }
  // Only the first Exif block counts, and a broken one says nothing.
  EXPECT_EQ(SizeOf(test::WithMarkers(stored, test::ExifMarker(1) + test::ExifMarker(6))),
            (PixelSize{30, 20}));
  // The length of 12 covers its own 2 bytes, the 6 of the Exif mark and 4 of the block, which ends
  // before it can name a directory. The literal is split because the E would otherwise become part
  // of the hex escape.
  const std::string cutShort =
      "\xFF\xE1\0\x0C"
      "Exif\0\0MM\0*"s;
  EXPECT_EQ(SizeOf(test::WithMarkers(stored, cutShort + test::ExifMarker(6))), (PixelSize{30, 20}));

  // An encoder may write the Exif block after the frame's header, and the decoder still turns it.
  const std::size_t frame = stored.find("\xFF\xC0"s);
  ASSERT_NE(frame, std::string::npos);
  // The frame's length counts itself but not its marker, so the 2 leads to the first byte after
  // the frame.
  const std::size_t frameEnd = frame + 2 +
                               (static_cast<unsigned char>(stored[frame + 2]) << 8 |
                                static_cast<unsigned char>(stored[frame + 3]));
  std::string afterFrame = stored;
  afterFrame.insert(frameEnd, test::ExifMarker(6));
  EXPECT_EQ(SizeOf(afterFrame), (PixelSize{20, 30}));
  // The earlier block wins although the later one would turn the picture. Cut off right after the
  // frame, the file still has its plain size.
  EXPECT_EQ(SizeOf(test::WithMarkers(afterFrame, test::ExifMarker(1))), (PixelSize{30, 20}));
  EXPECT_EQ(SizeOf(afterFrame.substr(0, frameEnd)), (PixelSize{30, 20}));
}

// Only the first sound Exif block before the image data counts, as in libpng and in browsers.
TEST(ImageFiles, APngThatItsExifChunkTurnsIsAsWideAsItIsHigh) {
  const std::string stored = test::PngBytes({30, 20});
  const auto exif = [](int orientation) {
    return test::PngChunk("eXIf", test::ExifBlock(orientation, orientation % 2 == 1));
  };
  for (int orientation = 1; orientation <= 8; ++orientation) {
    EXPECT_EQ(SizeOf(test::WithPngChunks(stored, exif(orientation))),
              (orientation >= 5 ? PixelSize{20, 30} : PixelSize{30, 20}))
        << orientation;
  }
  std::string wrongChecksum = exif(6);
  // Flipping one bit of the last checksum byte makes the chunk unsound and leaves its content
  // alone.
  wrongChecksum.back() ^= 1;
  // The mark that opens an Exif block in a JPEG does not belong in a PNG chunk. The explicit 6
  // keeps its two zero bytes.
  const std::string signed6 =
      test::PngChunk("eXIf", std::string("Exif\0\0", 6) + test::ExifBlock(6));
  for (const std::string& turnsNothing : {
           test::WithPngChunks(stored, exif(1) + exif(6)),
           test::WithPngChunksAfterData(stored, exif(6)),
           test::WithPngChunks(stored, wrongChecksum),
           test::WithPngChunks(stored, signed6),
           test::WithPngChunks(stored, test::PngChunk("eXIf", "MM\0*")),
       }) {
    EXPECT_EQ(SizeOf(turnsNothing), (PixelSize{30, 20}));
  }
  // An unsound chunk does not use up the first place here, unlike a broken block in a JPEG: the
  // sound chunk behind it still turns the picture.
  EXPECT_EQ(SizeOf(test::WithPngChunks(stored, wrongChecksum + exif(6))), (PixelSize{20, 30}));
  // A file that ends within its chunks still has the size of its header.
  EXPECT_EQ(SizeOf(test::WithPngChunks(stored, exif(6)).substr(0, 40)), (PixelSize{30, 20}));
}

using Utilities = test::HostTest;

TEST_F(Utilities, AnImageFileGetsTheExtensionOfItsContent) {
  // The drawing's own file: one that the run read is not renamed.
  LXFile file = Path(u"page.1.png");
  ASSERT_TRUE(host::WriteFile(file, kJpeg));
  // The file is renamed on disk and the variable follows it. The second call finds the extension
  // right and reports that nothing changed.
  EXPECT_TRUE(FixImageFileExtension(file));
  EXPECT_EQ(file, Path(u"page.1.jpg"));
  EXPECT_EQ(Read(file), kJpeg);
  EXPECT_FALSE(FixImageFileExtension(file));
}

TEST(IsoTime, IsStrictAboutItsFormAndAboutTheCalendar) {
  const LXTime time(LXTime::Point(std::chrono::seconds(1'394'183'102)));
  EXPECT_EQ(FormatIsoTime(time), u"2014-03-07T09:05:02Z");
  // Space before the time and text after it are tolerated, but the form itself is exact: a small
  // z, a missing Z or the 30th of February is refused.
  EXPECT_EQ(ParseIsoTime(u" 2014-03-07T09:05:02Z and more"), time);
  EXPECT_FALSE(FormatIsoTime({}));
  for (const WideView refused :
       {u"2014-03-07T09:05:02z", u"2014-03-07T09:05:02", u"2014-02-30T00:00:00Z", u"2014"}) {
    EXPECT_FALSE(ParseIsoTime(refused)) << ToUtf8(refused);
  }
}

TEST(FileNames, AreMadeSafeForPackages) {
  EXPECT_EQ(StripInvalidChars(u"©a-b_c.•(1)"), u"a-b_c.1");
  // Both formats replace the colon and the question mark and keep the slash; the newer one also
  // drops the spaces around it.
  EXPECT_EQ(SanitizeFileName(u"a:b / c?", kFormatVersion22), u"a_b / c_");
  EXPECT_EQ(SanitizeFileName(u"a:b / c?", kFormatVersion23), u"a_b/c_");
  EXPECT_EQ(StripDocumentExtension(u"a.lecd/b.LECD.lecd"), u"b.LECD");
  // The text of /a/bc starts with /a/b, but the folder is a different one, so the result starts
  // below the shared /a.
  EXPECT_EQ(MakeRelativePath(LXFile(u"/a/b/"), LXFile(u"/a/bc/d")), u"bc/d");
}

TEST(FileNames, ARelativeLinkStaysAmongTheHtmlResources) {
  EXPECT_TRUE(IsAllowedLinkUri(u"navto://Spring Issue#2"));
  EXPECT_TRUE(IsAllowedLinkUri(u"HTMLResources/map/index.html"));
  // The folder must come first, without a slash before it. Steps upwards are refused in
  // percent-encoded form too, and so is a query.
  for (const WideView refused : {u"", u"map.html", u"/htmlresources/a", u"htmlresources/../a",
                                 u"htmlresources/%2E%2E/a", u"htmlresources/a?b"}) {
    EXPECT_FALSE(IsAllowedLinkUri(refused)) << ToUtf8(refused);
  }
}

TEST(TextUtilities, NamesAreOrderedByTheNumbersInThem) {
  // Runs of digits compare by value: 007 equals 7, so b and c decide between a007b and a7c, and
  // both precede a10. The 20-digit number is beyond 64 bits and must be compared as digits. A
  // hyphen sorts after numbers although its code is lower.
  const WideView kAscending[] = {u"9",
                                 u"Z",
                                 u"a",
                                 u"a2",
                                 u"a007b",
                                 u"a7c",
                                 u"a10",
                                 u"a99999999999999999999",
                                 u"a100000000000000000000",
                                 u"a-"};
  for (std::size_t at = 1; at < std::size(kAscending); ++at) {
    EXPECT_EQ(NaturalCompare(kAscending[at - 1], kAscending[at]), -1) << at;
    EXPECT_EQ(NaturalCompare(kAscending[at], kAscending[at - 1]), 1) << at;
  }
  // Equal values still need a fixed order, and the one with more leading zeros comes later.
  EXPECT_EQ(NaturalCompare(u"a07", u"a7"), 1);
}

TEST(TextUtilities, TheTolerantCeilingAnswersForEveryValue) {
  // The excess of 0.000000001 is taken as rounding noise, so the result is 2 and not 3. NaN gives
  // 0, and values beyond 32 bits stop at the nearest limit, since converting them directly would
  // be undefined.
  const std::pair<double, std::int32_t> kCases[] = {
      {2.5, 3}, {2.000000001, 2}, {-2.5, -2}, {NAN, 0}, {1e300, INT32_MAX}, {-INFINITY, INT32_MIN}};
  for (const auto& [value, ceiling] : kCases) EXPECT_EQ(CeilWithTolerance(value), ceiling) << value;
}

TEST_F(Utilities, XmlChildrenAndAttributesAreReadByType) {
  const auto root = ParseXmlBuffer(
      "<a x='10' y='20pt' width='30' height='40'><on>TRUE</on><color> FF0000;</color><empty/>"
      "<text>a<![CDATA[<]]><b>not</b>c</text><r x='1' y='2' width='3'/></a>");
  ASSERT_TRUE(root);
  // Right and bottom are sums: 10 + 30 = 40 and 20 + 40 = 60, with the unit after 20 ignored. The
  // element r has no height and so gives no rectangle.
  EXPECT_EQ(GetRectAttributes(*root), (TWRect{10, 20, 40, 60}));
  EXPECT_FALSE(GetRectAttributes(*FindChildElement(*root, u"r")));
  EXPECT_EQ(GetChildBool(*root, u"on"), true);
  EXPECT_EQ(GetChildHexInt(*root, u"color"), 0xFF0000);
  EXPECT_EQ(GetChildText(*root, u"empty"), u"");
  // Text and CDATA directly inside the element are joined, and the content of the child b is left
  // out. As b is a grandchild of the root, the next lookup does not find it.
  EXPECT_EQ(GetChildText(*root, u"text"), u"a<c");
  EXPECT_FALSE(GetChildText(*root, u"b"));
}

}  // namespace
}  // namespace brod
