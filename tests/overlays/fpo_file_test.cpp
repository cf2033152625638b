/*
 * Checks how a placeholder's descriptor is found in a SWF file and turned into parameters. `Parse`
 * reads raw bytes from memory, and `ParseTags` first wraps tags into a file of the form under
 * test, so the file tests run once plain and once compressed. The descriptor tests then look at
 * single elements of the XML.
 */
#include "overlays/fpo_file.h"

#include "support/host_test.h"
#include "support/placeholders.h"

namespace test {
namespace {

using namespace brod;
using namespace std::string_literals;

constexpr std::string_view kVideo = R"(<fpo type="video" id="film"><url>a.mp4</url></fpo>)";

std::optional<FPOOverlayParams> Parse(std::string bytes) {
  MemoryStream stream(std::move(bytes));
  return ReadFpoSwf(stream);
}

class FpoFileTest : public HostTest, public testing::WithParamInterface<SwfForm> {
 protected:
  static std::optional<FPOOverlayParams> ParseTags(const std::string& tags) {
    return Parse(SwfFile(tags, GetParam()));
  }
};

INSTANTIATE_TEST_SUITE_P(Forms, FpoFileTest,
                         testing::Values(SwfForm::kPlain, SwfForm::kCompressed));

// Other tags around the descriptor do not matter, nor does earlier binary data. If the last binary
// data is no usable descriptor, the result is empty: there is no falling back to the good one
// before it.
TEST_P(FpoFileTest, TheLastBinaryDataDecides) {
  const std::string descriptor = SwfBinaryDataTag(kVideo);
  const std::string shape = SwfTag(2, std::string(70'000, 's'));
  EXPECT_EQ(ParseTags(shape + SwfBinaryDataTag("\x01\x02") + descriptor + shape).value().url,
            u"a.mp4");

  for (const std::string_view other :
       {"", "<fpo", R"(<other type="video" id="a"/>)", R"(<fpo type="video" id=""/>)"}) {
    EXPECT_FALSE(ParseTags(descriptor + SwfBinaryDataTag(other))) << other;
  }
}

TEST_P(FpoFileTest, DamageNeverYieldsPartOfADescriptor) {
  const std::string whole = Placeholder(kVideo, GetParam());
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    const auto params = Parse(whole.substr(0, size));
    // A file cut short may give the full descriptor or nothing, but nothing is allowed only while
    // bytes are cut off.
    EXPECT_TRUE(params ? params->url == u"a.mp4" : size < whole.size()) << size;
  }
  EXPECT_FALSE(Parse("Z" + whole.substr(1)));
  EXPECT_FALSE(Parse("CWS" + std::string(200, '\xFF')));
}

TEST_P(FpoFileTest, LengthsDoNotDriveAllocation) {
  // Announces a body of about 4 GiB, with only the short descriptor behind it.
  const std::string binaryDataOf4GiB = "\xFF\x15\xFF\xFF\xFF\xFF"s;
  EXPECT_FALSE(ParseTags(binaryDataOf4GiB + std::string(kVideo)));

  const std::string threeMiB = SwfBinaryDataTag(std::string(kVideo) + std::string(3 << 20, ' '));
  EXPECT_TRUE(ParseTags(threeMiB));
  // One padded descriptor of 3 MiB is accepted, but two, about 6 MiB together, are too much.
  EXPECT_FALSE(ParseTags(threeMiB + threeMiB));
}

// These empty tags take far fewer bytes than the 3 MiB accepted above, so it is their number that
// ends the reading before the valid descriptor.
TEST_P(FpoFileTest, AnEndlessRowOfTagsIsNotReadToItsEnd) {
  std::string frames;
  for (int frame = 0; frame < 70'000; ++frame) frames += SwfTag(1, "");
  EXPECT_FALSE(ParseTags(frames + SwfBinaryDataTag(kVideo)));
}

using FpoDescriptorTest = HostTest;

// The skins decide the kind, and this kind takes its sound from "url", not "audioUrl". The
// rectangle's size becomes edges: x 1 and width 3 give right 4, y 2 and height 4 give bottom 6.
TEST_F(FpoDescriptorTest, AudioWithSkinsIsTheLegacyKind) {
  const FPOOverlayParams params = Parse(Placeholder(R"(<fpo type="audio" id="a">
      <audioUrl>new.mp3</audioUrl><url>old.mp3</url>
      <skins><skin role="pause" state="down"><url>p.png</url></skin></skins>
      <progressbar><rectangle x="1" y="2" width="3" height="4"/></progressbar></fpo>)"))
                                      .value();
  EXPECT_EQ(params.kind, OverlayKind::kLegacyAudio);
  EXPECT_EQ(params.url, u"old.mp3");
  EXPECT_EQ(params.skinPauseDown, u"p.png");
  EXPECT_EQ(params.progressBarBounds, (TWRect{1, 2, 4, 6}));
}

// "no" and "fast" do not convert, so the defaults true and 16 stay. "FALSE" does convert, whatever
// its case, and 1e30 is cut to 32767.
TEST_F(FpoDescriptorTest, WhatDoesNotConvertKeepsItsDefault) {
  const FPOOverlayParams viewer = Parse(Placeholder(R"(<fpo type="360" id="a">
      <isClockwise>no</isClockwise><tapEnabled>FALSE</tapEnabled>
      <framesPerSecond>fast</framesPerSecond><loopCount>1e30</loopCount></fpo>)"))
                                      .value();
  EXPECT_TRUE(viewer.isClockwise);
  EXPECT_FALSE(viewer.tapEnabled);
  EXPECT_EQ(viewer.framesPerSecond, 16);
  EXPECT_EQ(viewer.loopCount, 32767);

  // Type names, unlike truth values, are case-sensitive.
  EXPECT_EQ(Parse(Placeholder(R"(<fpo type="Video" id="a"/>)")).value().kind, OverlayKind::kNone);
}

}  // namespace
}  // namespace test
