/*
 * Checks the script methods that answer questions or draw images, as opposed to those that export.
 * The fixture holds one page with a red and a blue frame at known places, so that answers and
 * pixels can be worked out from its numbers. Queries are compared as JSON or XML text; drawings go
 * to out.png, are decoded and sampled. The last test runs drawings that must fail and checks that
 * an earlier out.png survives them.
 */
#include <gmock/gmock.h>

#include "support/documents.h"
#include "support/images.h"
#include "support/script_test.h"
#include "support/xpath.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The red frame covers x 0 to 384 and y 0 to 256. The blue one starts at x 400, y 500, and its
// width of 100.2 is there to show how fractions are rounded. The numbers expected in the tests
// derive from these bounds.
class ScriptQueries : public ScriptTest {
 protected:
  ScriptQueries() {
    Write(u"a.lecd", OnePage(R"(
        {"type": "frame", "id": "red", "bounds": [0, 0, 384, 256], "fill": "#ff0000"},
        {"type": "frame", "id": "blue", "bounds": [400, 500, 100.2, 50], "fill": "#0000ff",
         "link": {"url": "https://example.org/"}})"));
  }

  // Page index, size and further options come from the caller; the text before them ends in a
  // comma, so they may not be empty.
  static std::string PageCall(const std::string& parameters) {
    return R"({"method": "RsPg", "params": {"DGdc": {"$document": "a.lecd"},
               "kfil": {"$file": "out.png"}, )" +
           parameters + "}}";
  }

  // The items are the inside of a JSON list, so an empty text makes an empty list.
  static std::string ItemsCall(const std::string& items, const std::string& parameters) {
    return R"({"method": "RsPi", "params": {"kfil": "out.png", "pGpI": [)" + items + "], " +
           parameters + "}}";
  }

  // Expects the call to succeed with null, then decodes the file by its content. The name stays
  // out.png even when a JPEG is asked for.
  Picture Drawn(const std::string& call) const {
    EXPECT_EQ(ResultOf(call), "null");
    return DecodeImage(Read(Path(u"out.png")));
  }

  const std::string blue_ = R"({"$item": "blue", "in": "a.lecd"})";
};

TEST_F(ScriptQueries, AnswerVersions) {
  EXPECT_EQ(ResultOf(R"({"method": "gbrv", "params": {"pbrv": {"$enum": "all"}}})"),
            R"(["14.0.10.35","2.4.0","1.3.0"])");
  // Only the two ends of the list are fixed, so versions may be added between them.
  EXPECT_THAT(ResultOf(R"({"method": "gVVs"})"),
              AllOf(StartsWith(R"(["20.0.0",)"), EndsWith(R"("32.0.0"])")));
  EXPECT_THAT(ResultOf(R"({"method": "gVAs"})"),
              AllOf(StartsWith(R"(["33.0.0",)"), EndsWith(R"("35.0.0"])")));
  EXPECT_THAT(ErrorOf(R"({"method": "gdAv"})"), HasSubstr("pdAv"));
  // The enumerations' names serve as plain words too.
  const std::pair<const char*, const char*> kWords[] = {
      {R"("getPlugInVersions", "params": {"which": "vellumVersion")", R"(["2.4.0"])"},
      {R"("getPlugInVersions", "params": {"which": "all")", R"(["14.0.10.35","2.4.0","1.3.0"])"},
      {R"("getArticleVersions", "params": {"which": "ArticleVersion")", R"(["3.0.0"])"},
      {R"("getArticleVersions", "params": {"which": {"$enum": "plugInVersion"})",
       R"(["14.0.0.35"])"},
  };
  // The texts in the table stop before the closing braces, which are added here.
  for (const auto& [call, answer] : kWords) {
    EXPECT_EQ(ResultOf(R"({"method": )" + std::string(call) + "}}"), answer) << call;
  }
  // vellumVersion is a good word for getPlugInVersions above but not for this method: each method
  // accepts its own set of words.
  for (const char* word : {"vellumVersion", "everything", ""}) {
    EXPECT_THAT(ErrorOf(R"({"method": "gdAv", "params": {"which": ")" + std::string(word) + "\"}}"),
                HasSubstr("(0x770D)"))
        << word;
  }
  EXPECT_THAT(ErrorOf(R"({"method": "gloi", "target": {"$document": "a.lecd"},
                          "params": {"resolveParentPages": "yes"}})"),
              HasSubstr("parameter resolveParentPages"));
  // These two names give the same code as a method that does not exist.
  EXPECT_THAT(ErrorOf(R"({"method": "slfo"})"), EndsWith("(0x779E)\n"));
  EXPECT_THAT(ErrorOf(R"({"method": "gadi"})"), EndsWith("(0x779E)\n"));
}

TEST_F(ScriptQueries, ListTheOpenDocumentsWithTheLastNamedActive) {
  // The ids carry the prefix iid:, which the answer drops. From the history it leaves out the
  // empty entry and the document's own present id, so four entries become first,second.
  Write(u"b & c.lecd", OnePage("", R"("info": {"instanceId": "iid:now:2",
      "history": ["iid:first", "", "second", "iid:now:2"]})"));
  EXPECT_EQ(XPathMarkup(TextOf(R"({"method": "sgdi"})"), "/*"), "<documents/>");
  // The third call names the first document again by another path. It is not listed twice and
  // keeps its place, but it becomes the active one. The document without an info block has an
  // empty id, and the ampersand is escaped in the XML.
  EXPECT_EQ(XPathMarkup(TextOf(R"({"method": "sgdi", "target": {"$document": "b & c.lecd"}},
                                  {"method": "sgdi", "target": {"$document": "a.lecd"}},
                                  {"method": "sgdi", "target": {"$document": "./b & c.lecd"}})"),
                        "/*"),
            "<documents activeDocument='now:2'>"
            "<document id='now:2' name='b &amp; c.lecd' previousIds='first,second'/>"
            "<document id='' name='a.lecd'/></documents>");
}

// Two spreads share the name A, which gives the count 2 and the size of the first, 30 x 40; the
// spread without a layout name is not listed. The pages of A take their policy from the parent
// mid. The parents hen and egg refer to each other, so the search for B has to notice the circle
// and end, with OFF as its answer.
TEST_F(ScriptQueries, DescribeNamedLayoutsThroughTheirParentPages) {
  Write(u"layouts.lecd", R"({"version": 1,
    "masters": [{"id": "top", "pages": [{"size": [30, 40], "layoutPolicy": 1}]},
                {"id": "mid", "pages": [{"size": [30, 40], "layoutPolicy": 2, "master": "top"}]},
                {"id": "hen", "pages": [{"size": [30, 40], "layoutPolicy": 5, "master": "egg"}]},
                {"id": "egg", "pages": [{"size": [30, 40], "layoutPolicy": 5, "master": "hen"}]}],
    "spreads": [{"pages": [{"size": [10, 10]}]},
      {"layout": "A", "pages": [{"size": [30, 40], "layoutPolicy": 5, "master": "mid"}]},
      {"layout": "A", "pages": [{"size": [30, 41], "layoutPolicy": 5, "master": "mid"}]},
      {"layout": "B", "pages": [{"size": [30, 40], "layoutPolicy": 5, "master": "hen"}]}]})");
  // The closing brace is left off so that params can be added to the same call.
  const std::string call = R"({"method": "gloi", "target": {"$document": "layouts.lecd"})";
  EXPECT_EQ(ResultOf(call + "}"), R"([["A",2,30.0,40.0,false,{"$enum":"LPRc"},false,true],)"
                                  R"(["B",1,30.0,40.0,true,{"$enum":"OFF "},true,true]])");
  // With rmpp false the parents are not followed, so A reports another policy, and the last value
  // turns false.
  EXPECT_THAT(ResultOf(call + R"(, "params": {"rmpp": false}})"),
              StartsWith(R"([["A",2,30.0,40.0,false,{"$enum":"LPUM"},true,false],)"));
}

TEST_F(ScriptQueries, ListOverlays) {
  const std::string call = R"({"method": "gaol", "params": {"mpdO": {"$document": "a.lecd"})";
  // The bounds are in pixels of the requested size. At 1536 x 2048 the scale is 2, so 400 and 500
  // become 800 and 1000; the width is matched only by its first digits, which leaves its rounding
  // open.
  EXPECT_THAT(ResultOf(call + R"(, "mldO": null, "miPm": {"width": 1536, "height": 2048}}})"),
              AllOf(StartsWith(R"([[["url","https://example.org/"],["reqNavConfirm",false],)"
                               R"(["openInApp",true],["type","Hyperlink"],)"),
                    HasSubstr(R"(["portraitBounds",[800,1000,20)")));
  // Leaving out mldO is an error, although null is accepted for it: the absence of a document has
  // to be stated.
  EXPECT_THAT(ErrorOf(call + "}}"), HasSubstr("mldO"));
}

TEST_F(ScriptQueries, DrawAPageOrAPartOfIt) {
  // The page is 768 x 1024, so 96 x 128 is a scale of 1/8, and the red frame of 384 x 256 becomes
  // 48 x 32 pixels.
  const Picture page = Drawn(PageCall(R"("pidx": 0, "wdwh": 96, "hght": 128)"));
  EXPECT_EQ(page.Count(kRed), 48 * 32);
  // The box is top, left, bottom, right: 40 units wide from x 364 and 20 high, drawn at full
  // scale. Red ends at x 384, which is column 20 of the part, so column 5 is red and column 35 is
  // white.
  const Picture part = Drawn(PageCall(R"("pidx": 0, "wdwh": 40, "hght": 20,
      "crbx": [0, 364, 20, 404], "pPar": {"compression": "jpeg"})"));
  EXPECT_TRUE(IsJpeg(Read(Path(u"out.png"))));
  // JPEG is lossy, so the colours are compared with a tolerance.
  EXPECT_TRUE(IsNear(part.At(5, 10), kRed) && IsNear(part.At(35, 10), kWhite));
}

TEST_F(ScriptQueries, DrawItemsAtTheirOwnSize) {
  // A width and height of zero ask for the item's own size. The width of 100.2 is rounded up to
  // 101, so that no part of the item is cut off.
  const Picture item = Drawn(ItemsCall(blue_, R"("wdwh": 0, "hght": 0)"));
  EXPECT_EQ(std::pair(item.width, item.height), std::pair(101, 50));
  EXPECT_EQ(item.At(50, 25), kBlue);
}

TEST_F(ScriptQueries, AFailedDrawingKeepsTheEarlierImage) {
  Write(u"out.png", "earlier");
  // A copy has items with the same ids, which allows a call that mixes items of two documents.
  // Such a call is refused.
  Write(u"b.lecd", Read(Path(u"a.lecd")));
  const std::string size = R"("wdwh": 8, "hght": 8)";
  // Each case holds the call, a text the error must contain and its code. Zero for one side alone
  // is refused, unlike zero for both sides of an item. The huge size multiplies to 4 * 10^18
  // pixels, far beyond 32 bits, and must still be compared correctly with the limit.
  const std::tuple<std::string, const char*, const char*> kCases[] = {
      {PageCall(size), "pidx", "0x770D"},
      {PageCall(size + R"(, "pidx": 1)"), "pidx", "0x770D"},
      {PageCall(R"("pidx": 0, "wdwh": 0, "hght": 8)"), "wdwh", "0x770D"},
      {PageCall(R"("pidx": 0, "wdwh": 2000000000, "hght": 2000000000)"),
       "2000000000 x 2000000000 pixels is over the drawing limit of 268435456 pixels", "0x21904"},
      {PageCall(size + R"(, "pidx": 0, "crbx": [0, 0, 9])"), "crbx", "0x770D"},
      // A box that takes in nothing of the spread: a point, one beside it, one too thin to draw.
      {PageCall(size + R"(, "pidx": 0, "crbx": [10, 10, 10, 10])"), "crbx", "0x770D"},
      {PageCall(size + R"(, "pidx": 0, "crbx": [0, 2000, 50, 2050])"), "crbx", "0x770D"},
      {PageCall(size + R"(, "pidx": 0, "crbx": [0, 0, 1e-300, 1e-300])"), "crbx", "0x770D"},
      {PageCall(size + R"(, "pidx": 0, "pPar": {"rasterizationscale": 0})"), "pPar", "0x770D"},
      {ItemsCall("", size), "pGpI", "0x770D"},
      {ItemsCall(blue_ + R"(, {"$item": "red", "in": "b.lecd"})", size), "pGpI", "0x770D"},
      {ItemsCall(blue_, R"("wdwh": 0, "hght": 300)"), "wdwh", "0x770D"},
      {ItemsCall(blue_, size + R"(, "pPar": {"compression": "gif"})"), "", "0x21904"},
  };
  // The code on the line is the one whose text it gives.
  const std::string kBadValue = "has an invalid value. (0x770D)\n";
  for (const auto& [call, named, code] : kCases) {
    const std::string line = ErrorOf(call);
    EXPECT_THAT(line, AllOf(HasSubstr(named), EndsWith(code + std::string(")\n"))));
    // Holds in both directions: the general text goes with 0x770D and with no other code in the
    // table. The code is turned into a string so that the characters are compared and not the
    // pointers.
    EXPECT_EQ(line.ends_with(kBadValue), code == std::string("0x770D")) << line;
  }
  EXPECT_EQ(Read(Path(u"out.png")), "earlier");
  // No draft of a failed image may stay beside the earlier one.
  EXPECT_THAT(FilesBelow(Path()),
              testing::ElementsAre("a.lecd", "b.lecd", "calls.json", "out.png"));
}

}  // namespace
