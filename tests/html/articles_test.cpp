/*
 * Exports documents described in JSON as whole article packages and examines the files inside, by
 * XPath for the markup and by decoding for the pictures. The fixture carries the state: a test
 * sets options_ and result_, exports, and then reads from files_. Settings stay in force for later
 * exports of the same test, so the order of the steps matters. ExportHtml serves where success is
 * expected, TryExportHtml where the error code is the point.
 */
#include "headless/files/file_system.h"
#include "headless/ui/progress_manager.h"
#include "html_test.h"
#include "support/images.h"

namespace test {
namespace {

using namespace brod;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kText =
    R"({"type": "text", "font": "Liberation Serif", "runs": [{"text": "Ebb and flow"}]})";

// One spread with one page and one frame, whose fill tells later from which layout a picture was
// made. The text in more lands inside the page object right after the size, so it has to begin
// with a comma.
std::string Spread(const std::string& layout, const std::string& size, const std::string& fill,
                   const std::string& more = {}) {
  return R"({"layout": ")" + layout + R"(", "pages": [{"size": )" + size + more +
         R"(, "items": [{"type": "frame", "fill": ")" + fill + "\"}]}]}";
}

std::string ThreeLayouts(const std::string& moreOfPhone = {}) {
  return R"({"version": 1, "spreads": [)" + Spread("Phone", "[320, 480]", "#00ff00", moreOfPhone) +
         "," + Spread("Wide", "[1024, 768]", "#0000ff") + "," +
         Spread("Tall", "[768, 1024]", "#ff0000") + "]}";
}

class HtmlArticleTest : public HtmlTest {
 protected:
  // The sources come in document order, which puts portrait before landscape.
  std::vector<std::string> Renditions(const std::string& role) const {
    return XPathAll(File("Vellum.xml"), "//assetRendition[@role='" + role + "']/@source");
  }

  bool ScrubberIs(std::size_t asset, Rgba color) const {
    // A missing rendition makes at() throw, so the test fails instead of reading past the end.
    return IsNear(DecodeImage(File(Renditions("scrubber").at(asset))).At(20, 20), color);
  }
};

TEST_F(HtmlArticleTest, OneDocumentServesBothOrientationsWithOneFile) {
  IDocument& document = Open(ThreeLayouts());
  options_.PortraitLayout = u"Tall";
  options_.LandscapeLayout = u"Wide";
  // Given the same document for both orientations, the export writes one asset.xhtml, and both
  // content renditions point to it.
  ExportHtml(&document, &document);
  EXPECT_THAT(Renditions("content"), ElementsAre("asset.opf", "asset.opf"));
  EXPECT_THAT(XPathAll(File("asset.xhtml"), "//@data-layout"), ElementsAre("Tall", "Wide"));
  EXPECT_TRUE(ScrubberIs(0, kRed));
  EXPECT_TRUE(ScrubberIs(1, kBlue));

  options_.PortraitLayout = options_.LandscapeLayout = u"";
  options_.AlternateLayouts = {u"Wide", u"Phone"};
  ExportHtml(&document, &document);
  // The pages follow the order of the option, Wide before Phone, but the scrubbers follow the
  // orientation: Phone is 320 by 480, so its green is the portrait one.
  EXPECT_THAT(XPathAll(File("asset.xhtml"), "//@data-layout"), ElementsAre("Wide", "Phone"));
  EXPECT_TRUE(ScrubberIs(0, kGreen));
  EXPECT_TRUE(ScrubberIs(1, kBlue));
}

TEST_F(HtmlArticleTest, HoldsEveryPageOfALayoutWhoseSpreadsAreApart) {
  IDocument& document =
      Open(R"({"version": 1, "spreads": [)" + Spread("A", "[768, 1024]", "#ff0000") + "," +
           Spread("B", "[768, 1024]", "#00ff00") + "," + Spread("B", "[768, 1024]", "#0000ff") +
           "," + Spread("A", "[768, 1024]", "#ffffff") + "]}");
  options_.PortraitLayout = u"A";
  ExportHtml(&document);
  EXPECT_THAT(XPathAll(File("asset_P.xhtml"), "//@data-layout"), ElementsAre("A", "A"));
  // A page keeps its number in the document: the spreads are A, B, B, A, so layout A has pages 1
  // and 4, not 1 and 2.
  EXPECT_THAT(XPathAll(File("asset_P.xhtml"), "//*[starts-with(@id, 'page-')]/@id"),
              ElementsAre("page-1", "page-4"));

  options_.PortraitLayout = u"B";
  ExportHtml(&document);
  EXPECT_THAT(XPathAll(File("asset_P.xhtml"), "//*[starts-with(@id, 'page-')]/@id"),
              ElementsAre("page-2", "page-3"));
}

TEST_F(HtmlArticleTest, TheProgressBarNamesEachLayout) {
  options_.ShowProgressBar = true;
  options_.AlternateLayouts = {u"Wide", u"Tall"};
  ExportHtml(&Open(ThreeLayouts()));
  // The cast to a reference throws if the service is not the headless one, which alone records the
  // texts.
  const auto& progress =
      dynamic_cast<headless::ProgressManager&>(host::Service<IProgressManager>());
  EXPECT_THAT(progress.Texts(),
              testing::IsSupersetOf({u"Processing the document", u"Processing the layouts",
                                     u"Layout Wide", u"Layout Tall"}));
}

TEST_F(HtmlArticleTest, RefusesWhatHtmlCannotBe) {
  // Only the Phone page has the policy 0, so the export passes once Tall alone is chosen.
  IDocument& document = Open(ThreeLayouts(R"(, "layoutPolicy": 0)"));
  EXPECT_EQ(TryExportHtml(&document), kHtmlPageWithoutLayoutPolicyErr);
  options_.AlternateLayouts = {u"Tall"};
  EXPECT_EQ(TryExportHtml(&document), kSuccess);
  // No layout is called Square. From here on the earlier faults stay in place, so each further
  // code also shows which check comes first: smooth scrolling before flattening, flattening before
  // the layouts, and the layouts before the page policy.
  options_.AlternateLayouts = {u"Phone", u"Square"};
  EXPECT_EQ(TryExportHtml(&document), kInvalidLayoutsErr);
  options_.IsFlattened = true;
  EXPECT_EQ(TryExportHtml(&document), kHtmlFlattenedErr);
  options_.SmoothScrolling = SmoothScrolling::kLandscape;
  EXPECT_EQ(TryExportHtml(&document), kHtmlWithSmoothScrollingErr);
}

TEST_F(HtmlArticleTest, MouseEventsBecomeClicksOrTouches) {
  // The action without an "on" runs at mouse up, which is written as click unless the
  // configuration says otherwise.
  const std::string items = R"({"type": "frame", "id": "x"},)" + Button(R"(
      {"do": "show", "target": "x", "on": "press"}, {"do": "hide", "target": "x"},
      {"do": "show", "target": "x", "on": "rollOver"})");
  ExportItems(items);
  EXPECT_EQ(TriggersOf("button"), "set(x_hide)/click,set(x_show)/mousedown,set(x_show)/mouseover");
  Configure("MapMouseUpToClick: false");
  ExportItems(items);
  EXPECT_EQ(TriggersOf("button"),
            "set(x_show)/mousedown,set(x_show)/mouseover,set(x_hide)/mouseup");
  result_.MapMouseEventsToTouches = true;
  ExportItems(items);
  // Press and release become touchstart and touchend; rolling over has no counterpart in touch, so
  // its action is left out.
  EXPECT_EQ(TriggersOf("button"), "set(x_hide)/touchend,set(x_show)/touchstart");
}

TEST_F(HtmlArticleTest, LinksKeepTheirColourAndTheirAddresses) {
  ExportItems(std::string(R"({"type": "frame", "link": {"url": "HTMLResources/map.html"}},)") +
              R"({"type": "frame", "link": {"url": "file:///work/Harbour%20Tides.lecd"}},)" +
              R"({"type": "frame", "link": {"url": "file:///work/charts/index.html"}},)" +
              Button(R"js({"do": "goToUrl", "url": "https://example.org/it's_(a,b);"})js"));
  // A link to another article names it without folder and extension, and a link to an index.html
  // takes the name of the folder around it.
  EXPECT_THAT(XPathAll(Page(), "//a/@href"),
              ElementsAre("../HTMLResources/map.html", "navto://Harbour Tides", "navto://charts"));
  // Commas, slashes and parentheses have a meaning in a trigger list, so the address is
  // percent-encoded as a whole.
  EXPECT_EQ(TriggersOf("button"), "goto(https%3A%2F%2Fexample.org%2Fit%27s_%28a%2Cb%29%3B)/click");
  EXPECT_EQ(File(XPath(Page(), "//link[1]/@href")),
            "a {\n\tcolor: inherit;\n\ttext-decoration: none;\n}\n");
}

TEST_F(HtmlArticleTest, PicturesFollowTheOptions) {
  Write(u"bay.png", PngBytes(Photograph(200, 100)));
  options_.RasterFormatForLoom = RasterFormat::kJpeg;
  options_.RasterResolution = 144;
  options_.VectorFallbackPolicy = VectorFallbackPolicy::kSvg;
  ExportItems(R"({"type": "image", "file": "bay.png", "bounds": [0, 0, 50, 25]},
                 {"type": "frame", "shape": "ellipse", "fill": "#ff0000"})");
  const std::string picture = File(XPath(Page(), "(//img)[1]/@src"));
  EXPECT_TRUE(IsJpeg(picture));
  // The frame is 50 points wide, and 50 * 144 / 72 is 100 pixels, half of what the file has.
  EXPECT_EQ(DecodeImage(picture).width, 100);
  EXPECT_THAT(PathsOf(files_), Contains(HasSubstr(".svg")));
}

TEST_F(HtmlArticleTest, ObfuscatedFontsAreListedAndComeBackWithTheKey) {
  constexpr std::size_t kObfuscatedBytes = 1040;
  const std::string fonts[] = {"asset_P-resources/font/font-1.ttf",
                               "asset_L-resources/font/font-1.ttf"};
  IDocument& portrait = Open(OnePage(kText));
  IDocument& landscape = Open(OnePage(kText));
  ExportHtml(&portrait, &landscape);
  const std::string plain = File(fonts[0]);
  EXPECT_THAT(PathsOf(files_), Not(Contains("META-INF/encryption.xml")));

  result_.ObfuscateFonts = true;
  ExportHtml(&portrait, &landscape);
  EXPECT_THAT(XPathAll(File("META-INF/encryption.xml"), "//enc:CipherReference/@URI"),
              testing::ElementsAreArray(fonts));
  // The container's files have no declaration of their own.
  EXPECT_THAT(File("META-INF/encryption.xml"), testing::StartsWith("<encryption xmlns="));

  // The digest of the article's name without its space.
  const std::string key = Shell("printf lowtide | sha1sum").out;
  std::string font = File(fonts[0]);
  // XOR with the same key undoes itself. The 20 bytes of the digest repeat and each is two hex
  // digits: byte 21 of the font uses key byte 1, which is digits 2 and 3. Bytes after the first
  // 1040 are left alone, as the comparison of the whole font confirms.
  for (std::size_t at = 0; at < kObfuscatedBytes; ++at) {
    font.at(at) ^= static_cast<char>(std::stoi(key.substr(at % 20 * 2, 2), nullptr, 16));
  }
  // Comparing inside EXPECT_TRUE keeps the binary font out of a failure message.
  EXPECT_TRUE(font == plain);
  Write(u"font.ttf", font);
  EXPECT_EQ(Shell("fc-query -f '%{family}' font.ttf").out, "Liberation Serif");
}

TEST_F(HtmlArticleTest, AnyWriteThatFailsLeavesTheEarlierArticleOrOnlyCostsTheScrubber) {
  Write(u"bell.mp3", "ding");
  result_.ObfuscateFonts = true;
  IDocument& document = Open(OnePage(
      kText +
      R"(, {"type": "frame", "bounds": [0, 0, 9, 9], "items": [{"type": "sound", "file": "bell.mp3"}]},
                 {"type": "frame", "bounds": [0, 0, 9, 9], )" +
      OverlayLabels({{"Type", "360"}}) + "}"));
  auto& files = dynamic_cast<headless::FileSystem&>(host::Files());
  // The count already includes what the test wrote itself, so only the difference belongs to the
  // export.
  const std::int64_t before = files.WriteCount();
  ExportHtml(&document);
  const std::int64_t writes = files.WriteCount() - before;
  // Kept now, because files_ is replaced in the loop.
  const std::size_t fileCount = files_.size();

  for (std::int64_t write = 1; write <= writes; ++write) {
    // This has to come before FailWrite, or it would itself be counted as a write and could be the
    // one that fails.
    Write(Output(), "earlier");
    files.FailWrite(write);
    if (TryExportHtml(&document) != kSuccess) {
      EXPECT_EQ(Read(Output()), "earlier") << write;
      // The output still holds the plain word "earlier", which could not be read as a package.
      continue;
    }
    files_ = ReadPackage(Output());
    EXPECT_THAT(Renditions("scrubber"), testing::IsEmpty()) << write;
    // An export that succeeds in spite of the failure may lack one file, the scrubber picture, and
    // must not list it either.
    EXPECT_EQ(files_.size(), fileCount - 1) << write;
  }
}

}  // namespace
}  // namespace test
