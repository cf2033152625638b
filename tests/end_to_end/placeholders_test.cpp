/*
 * Exports documents whose images are SWF placeholders and checks that each becomes an overlay of
 * the right kind, place and size. A table lists the kinds with the XML that describes them and the
 * file they refer to; the fixture turns it into placeholder files and the page that shows them.
 * The tests then read Overlays.xml from the package through XPath. Each test runs once for the
 * plain and once for the compressed form of SWF.
 */
#include "support/placeholders.h"

#include <fmt/core.h>

#include <algorithm>

#include "support/host_test.h"
#include "support/images.h"
#include "support/packages.h"
#include "support/xpath.h"

namespace test {
namespace {

// The type serves as the descriptor's type attribute and as the start of the overlay's id, while
// elements is pasted into the descriptor as XML.
struct Kind {
  std::string_view type;
  std::string_view elements;
  /// A file that has to reach the package, if any.
  std::string_view resource;
};

// The order matters: a kind's index in this table sets its place in the column, both when the page
// is built and when the bounds are checked.
constexpr Kind kKinds[] = {
    {"audio", "<audioUrl>tide.mp3</audioUrl>", "tide.mp3"},
    {"video", "<url>tide.mp4</url>", "tide.mp4"},
    {"slideshow", R"(<slideshowImages>
        <slideshowImage id="1"><displayImage>slide.png</displayImage></slideshowImage>
        </slideshowImages>)",
     "slide.png"},
    {"imagepan", R"(<imageList><image>pan.png</image></imageList><initialViewportBounds>
        <rectangle x="0" y="0" width="20" height="10"/></initialViewportBounds>)",
     "pan.png"},
    {"panorama", "<imageList><image>face.png</image></imageList>", "face.png"},
    {"webview", "<url>tide.html</url>", "tide.html"},
    {"hyperlink", "<url>https://example.org/</url>", ""},
    {"360", "<imageList><image>spin.png</image></imageList>", "spin.png"},
};
// Has to agree with the number of Page calls in the test of every kind, which writes them out one
// by one.
constexpr int kPageCount = 2;

// Returns type, x, y, width and height separated by spaces. For an id that matches no overlay the
// attributes are empty and only the spaces are left, so a comparison fails and shows it.
std::string TypeAndBounds(const std::string& overlays, std::string_view id) {
  return XPath(overlays, fmt::format("concat({0}/@type, ' ', {0}/@x, ' ', {0}/@y, ' ', "
                                     "{0}/@width, ' ', {0}/@height)",
                                     fmt::format("//overlay[@id='{}']", id)));
}

class Placeholders : public HostTest, public testing::WithParamInterface<SwfForm> {
 protected:
  /// Half the article's size, with one placeholder of each kind in a column.
  std::string Page(int page) {
    std::string items;
    for (const Kind& kind : kKinds) {
      const std::string id = fmt::format("{}-{}", kind.type, page);
      const std::string descriptor =
          fmt::format(R"(<fpo type="{}" id="{}">{}</fpo>)", kind.type, id, kind.elements);
      // Building the page also writes its placeholder files. Kind and page number together make
      // each id and file name unique, as in video-1.
      Write(FromUtf8("fpo/" + id + ".swf"), Placeholder(descriptor, GetParam()));
      // Subtracting the table's address gives the kind's index, which works only because the loop
      // takes its elements by reference. The x of 10 + page tells the pages' overlays apart.
      items += fmt::format(R"({}{{"type": "frame", "bounds": [{}, {}, 100, 40],
                                  "items": [{{"type": "image", "file": "fpo/{}.swf"}}]}})",
                           items.empty() ? "" : ",", 10 + page, 50 * (&kind - kKinds), id);
    }
    return R"({"pages": [{"size": [384, 512], "items": [)" + items + "]}]}";
  }
};

INSTANTIATE_TEST_SUITE_P(Forms, Placeholders,
                         testing::Values(SwfForm::kPlain, SwfForm::kCompressed));

TEST_P(Placeholders, OfEveryKindBecomeOverlaysOnEveryPage) {
  for (const Kind& kind : kKinds) {
    if (kind.resource.empty()) continue;
    // Each asset gets the bytes of a PNG whatever its extension, since the test looks only for its
    // path in the package.
    Write(FromUtf8("fpo/" + std::string(kind.resource)), PngBytes({40, 30, kRed}));
  }
  Write(u"a.lecd", R"({"version": 1, "spreads": [)" + Page(0) + "," + Page(1) + "]}");

  const Outcome outcome =
      Shell("broadsheet export a.lecd -o a.article --format png --size 768x1024");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const PackageItems files = ReadPackage(Path(u"a.article"));
  const std::string overlays = ItemOf(files, "Overlays.xml");

  EXPECT_EQ(XPathAll(overlays, "//overlay").size(), kPageCount * std::size(kKinds));
  for (int page = 0; page < kPageCount; ++page) {
    for (const Kind& kind : kKinds) {
      // The article is twice the page's size and its pages are stacked downwards, 1024 apart. The
      // video on page 1 stands at 11, 50 with a size of 100 by 40, which gives "video 22 1124 200
      // 80".
      EXPECT_EQ(TypeAndBounds(overlays, fmt::format("{}-{}", kind.type, page)),
                fmt::format("{} {} {} 200 80", kind.type, 20 + 2 * page,
                            1024 * page + 100 * (&kind - kKinds)));
    }
  }
  for (const Kind& kind : kKinds) {
    // The package may keep a file under a folder of its own, so only the end of the path is
    // compared. The hyperlink's empty resource matches any path.
    const auto isResource = [&](const std::string& path) { return path.ends_with(kind.resource); };
    EXPECT_TRUE(std::ranges::any_of(PathsOf(files), isResource)) << kind.type;
  }
}

TEST_P(Placeholders, InALandscapeDocumentAreScaledByItsWidth) {
  Write(u"link.swf",
        Placeholder(R"(<fpo type="hyperlink" id="link"><url>tel:1</url></fpo>)", GetParam()));
  // The first page is empty and there to move the second down. The scale is 1024 / 512 = 2, so y
  // becomes 768 + 2 * 20 = 808 and x becomes 800.
  Write(u"a.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [512, 384]}]},
      {"pages": [{"size": [512, 384], "items": [
        {"type": "image", "file": "link.swf", "bounds": [400, 20, 100, 40]}]}]}]})");

  const Outcome outcome =
      Shell("broadsheet export a.lecd -o a.article --format png --size 1024x768");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(TypeAndBounds(ItemOf(ReadPackage(Path(u"a.article")), "Overlays.xml"), "link"),
            "hyperlink 800 808 200 80");
}

TEST_P(Placeholders, AMissingAssetEndsTheExportWithItsCode) {
  // Page writes the placeholders but none of the files that they refer to, which is what makes
  // this export fail.
  Write(u"a.lecd", R"({"version": 1, "spreads": [)" + Page(0) + "]}");
  const Outcome outcome = Shell("broadsheet export a.lecd -o a.article --format png");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.ends_with("(0x21907)\n")) << outcome.err;
  EXPECT_FALSE(Path(u"a.article").Exists());
}

}  // namespace
}  // namespace test
