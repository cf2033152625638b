#include "builder_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Has a normal picture but no "down" one, which is why these buttons are expected to become links
// without pictures.
std::string Button(const std::string& action) {
  return R"({"type": "button", "bounds": [10, 10, 40, 20],
    "normal": [{"type": "frame", "fill": "#00ff00"}], "actions": [)" +
         action + "]}";
}

// The extra text stands in front of "link", so it has to end with a comma unless it is empty.
std::string Linked(const std::string& link, const std::string& more = {}) {
  return R"({"type": "frame", "bounds": [100, 50, 100, 100], )" + more + R"("link": )" + link + "}";
}

using HyperlinksTest = BuilderTest;

TEST_F(HyperlinksTest, PageButtonsStayWithinTheArticle) {
  const std::string buttons = Button(R"({"do": "previousPage"})") + "," +
                              Button(R"({"do": "nextPage"})") + "," +
                              Button(R"({"do": "lastPage"})");
  // The buttons are on the first and last of three pages, so "previous" on page 0 and "next" on
  // page 2 have nowhere to go and stay on their page. The results are 0, 1, 2 for the first page
  // and 1, 2, 2 for the last.
  IDocument& document = OpenPages({buttons, "", buttons});
  Take(Export(document));
  const auto page = [](const char* index) {
    return std::string("navto://relative/current#") + index;
  };
  EXPECT_THAT(Values("//url"),
              testing::UnorderedElementsAre(page("0.0"), page("1.0"), page("2.0"), page("1.0"),
                                            page("2.0"), page("2.0")));
  EXPECT_EQ(Value("count(//upStateURL | //downStateURL)"), "0");

  Take(ExportPair(&document, nullptr));
  EXPECT_EQ(Value("//url"), "navto://story#0.0");
}

TEST_F(HyperlinksTest, PageLinksCountThePagesOfWhatIsExported) {
  // Two layouts of two pages; each page of the second links to its neighbours, its end and page 3.
  const std::string links =
      Button(R"({"do": "previousPage"})") + "," + Button(R"({"do": "nextPage"})") + "," +
      Button(R"({"do": "lastPage"})") + "," + Button(R"({"do": "goToPage", "page": 3})") + "," +
      Linked(R"({"page": 3})");
  std::string spreads;
  // Pages without items form layout A and those with links layout B, so the links are on pages 2
  // and 3 of the whole document.
  for (const std::string& items : {std::string(), std::string(), links, links}) {
    if (!spreads.empty()) spreads += ",";
    spreads += std::string(R"({"layout": ")") + (items.empty() ? "A" : "B") +
               R"(", "pages": [{"size": [768, 1024], "items": [)" + items + "]}]}";
  }
  IDocument& document = Open(R"({"version": 1, "spreads": [)" + spreads + "]}");

  const auto urls = [](std::vector<int> pages) {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Five addresses belong to each page, and the fifth comes from the linked frame, which has
      // another prefix than the four buttons.
      const bool isButton = i % 5 != 4;
      urls.push_back((isButton ? "navto://relative/current#" : "navto://story#") +
                     std::to_string(pages[i]) + ".0");
    }
    return urls;
  };
  // Layout B alone leaves pages 2 and 3, which are then counted as 0 and 1. Page 3 of the document
  // is therefore page 1 in each link to it.
  Take(Export(document, {{u"PortraitLayout", u"B"}}));
  EXPECT_THAT(Values("//url"),
              testing::UnorderedElementsAreArray(urls({0, 1, 1, 1, 1, 0, 1, 1, 1, 1})));
  // A single spread is exported, so every link ends at its only page, 0.
  Take(Export(document, {{u"Spreads", 3}}));
  EXPECT_THAT(Values("//url"), testing::UnorderedElementsAreArray(urls({0, 0, 0, 0, 0})));
  // With the whole document the numbers stay as they are: page 2 leads back to 1 and page 3 to 2,
  // and all else ends at 3.
  Take(Export(document));
  EXPECT_THAT(Values("//url"),
              testing::UnorderedElementsAreArray(urls({1, 3, 3, 3, 3, 2, 3, 3, 3, 3})));
}

TEST_F(HyperlinksTest, ALinkToAnotherDocumentNamesThatDocument) {
  const std::string page = R"({"pages": [{"size": [10, 10]}]})";
  Write(u"light.lecd", R"({"version": 1, "spreads": [)" + page + "," + page + "]}");
  // Without a page, the address names the document alone and has no "#" part.
  ExportItems(Linked(R"({"page": 0})") + "," + Linked(R"({"document": "light.lecd", "page": 1})") +
              "," + Button(R"({"do": "openFile", "file": "light.lecd", "page": 1})") + "," +
              Button(R"({"do": "openFile", "file": "light.lecd"})"));
  EXPECT_THAT(Values("//url"), ElementsAre("navto://story#0.0", "navto://light#1.0",
                                           "navto://light#1.0", "navto://light"));
  // Exporting the links must not leave the linked document among the open ones.
  EXPECT_THAT(host::Documents().GetDocuments(), SizeIs(1));

  // The document has two pages, 0 and 1, so page 2 lies just past its end. The other case names a
  // file that does not exist.
  EXPECT_EQ(TryItems(Linked(R"({"document": "light.lecd", "page": 2})")),
            brod::kCannotBuildOverlayErr);
  EXPECT_EQ(TryItems(Linked(R"({"document": "gone.lecd", "page": 0})")),
            brod::kCannotBuildOverlayErr);
}

TEST_F(HyperlinksTest, AnItemsLinkHasItsBoundsAtTheArticlesScaleAndItsSettings) {
  const std::string item = Linked(R"({"url": "https://example.org/"})",
                                  R"("labels": {"@AskFirst": "true", "@OpenInApp": "no"},)");
  Take(Export(OpenPages({"", item}), {{u"Width", 1536}, {u"Height", 2048}}));
  // The item is on the second page, so its y counts the first page too: (1024 + 50) x 2 = 2148.
  // The x is 100 x 2 = 200.
  EXPECT_THAT(Boxes("//overlay"), ElementsAre("200 2148 200 200"));
  EXPECT_EQ(Markup("//data/*"),
            "<url>https://example.org/</url><reqNavConfirm>true</reqNavConfirm>"
            "<openInApp>false</openInApp>");
}

TEST_F(HyperlinksTest, ALinkInTextCoversItsWordsOnEveryLineAndNothingElse) {
  // The linked words are red; each box is painted white, which must leave no red and all black.
  const struct {
    const char* name;
    const char* text;
    std::size_t boxes;
  } cases[] = {
      {"over two lines", R"("runs": [{"text": "Read all the "},
        {"text": "HHH HHHHH HHHHH", "color": "#ff0000", "link": {"url": "https://example.org/"}},
        {"text": " now"}])",
       2},
      // Among Hebrew words the Latin ones stand together, so "ABC" stands between the pieces.
      {"changing direction", R"("font": "DejaVu Sans", "runs": [{"text": "שלום ABC "},
        {"text": "DEF אבג", "color": "#ff0000", "link": {"url": "https://example.org/"}},
        {"text": " גדה עולם"}])",
       2},
      {"right to left over two lines", R"("font": "DejaVu Sans", "align": "right", "runs": [
        {"text": "يرتفع المد فوق "},
        {"text": "السهول مرتين في اليوم", "color": "#ff0000", "link": {"url": "https://example.org/"}},
        {"text": " ثم ينحسر"}])",
       2},
  };
  for (const auto& [name, text, boxes] : cases) {
    ExportItems(R"({"type": "text", "bounds": [40, 40, 150, 200], "size": 20,
      "transform": [1, 0, 0, 1, 100, 30], )" +
                    std::string(text) + "}",
                {{u"Width", 1536}, {u"Height", 2048}});
    // Each case needs two boxes, one per unbroken stretch of linked words. A single box around
    // both would cover words that are not linked.
    ASSERT_THAT(Boxes("//overlay"), SizeIs(boxes)) << name;

    Picture page = DecodeImage(ItemOf(files_, "StackResources/asset_P1.png"));
    // Without any red on the page, the check after the painting would pass for nothing.
    ASSERT_GT(page.Count(kRed), 0) << name;
    const int black = page.Count(kBlack);
    for (const std::string& box : Boxes("//overlay")) {
      int x = 0, y = 0, width = 0, height = 0;
      std::istringstream(box) >> x >> y >> width >> height;
      // The picture and the boxes are both at the exported scale, so the numbers apply to the
      // pixels unchanged.
      page.Fill(x, y, width, height, kWhite);
    }
    EXPECT_EQ(page.Count(kRed), 0) << name;
    // A box that reaches over unlinked words would have painted some of their black white.
    EXPECT_EQ(page.Count(kBlack), black) << name;
  }
}

TEST_F(HyperlinksTest, AnAnchoredButtonStartsItsOwnLink) {
  ExportItems(R"({"type": "text", "id": "t", "bounds": [40, 40, 300, 100], "runs": [{"text": "Go "},
    {"item": )" +
              Button(R"({"do": "show", "target": "t"},
                            {"do": "goToUrl", "url": "https://example.org/"})") +
              "}]}");
  // The button stands inside the very text that its first action targets. Just one action target
  // may come out, and it has to be the ID of the hyperlink overlay.
  EXPECT_THAT(Values("//action/@target"), ElementsAre(Value("//overlay[@type='hyperlink']/@id")));
}

}  // namespace
}  // namespace test
