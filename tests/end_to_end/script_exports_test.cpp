/*
 * Exports documents through script calls and opens what was written to check it. The fixture
 * provides one portrait and one landscape document; its helpers build the JSON of a call, run
 * exports and read values out of the resulting packages by XPath. The tests go from single
 * articles, made from a pair, one document or ready-made pages, to publications that join several
 * articles, and end with the demo that builds an edition from the examples. Failures are checked
 * for the parameter they name, their code and the files they leave.
 */
#include <gmock/gmock.h>

#include "support/documents.h"
#include "support/images.h"
#include "support/packages.h"
#include "support/project_paths.h"
#include "support/script_test.h"
#include "support/xpath.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsSupersetOf;

class ScriptExports : public ScriptTest {
 protected:
  ScriptExports() {
    Write(u"v.lecd", R"({"version": 1, "spreads": [{"layout": "Tall", "pages": [
        {"size": [48, 64], "items": [
          {"type": "frame", "bounds": [0, 0, 9, 9], "link": {"url": "navto://Süd"}}]}]}]})");
    Write(u"h.lecd", R"({"version": 1,
        "spreads": [{"layout": "Wide", "pages": [{"size": [64, 48]}]}]})");
  }

  // The parameters are the inside of a JSON object, without its braces; the caller sets the commas
  // between them.
  static std::string Call(const std::string& method, const std::string& parameters) {
    return R"({"method": ")" + method + R"(", "params": {)" + parameters + "}}";
  }

  // Writes the pair to in/<id>.vellum with the id as its contentstackid, which makes it a member
  // that Publish can list.
  static std::string ExportPair(const std::string& id) {
    return Call("emni", kPair + R"("hlds": {"$file": "in/)" + id + R"(.vellum"},
        "miPm": {"width": 48, "height": 64, "contentstackid": ")" +
                            id + "\"}");
  }

  // The output is always the folder or file edition. The text ends in a comma before more, so more
  // must hold at least one parameter.
  static std::string Publish(const std::string& method, const std::string& more) {
    return Call(method, R"("hlds": {"$file": "edition"},
        "ismd": {"magazineTitle": "Gezeiten für alle", "vellumNumber": "7"}, )" +
                            more);
  }

  // Evaluates the expression on one XML item of a package that an earlier call has written.
  std::string Ask(WideView package, const char* item, const std::string& expression) const {
    return XPath(ItemOf(ReadPackage(Path(package)), item), expression);
  }

  // Ends in a comma, so another parameter has to follow it. kOutput has no comma at its end, and
  // callers put one in front of whatever they add.
  static inline const std::string kPair =
      R"("mipd": {"$document": "v.lecd"}, "mild": {"$document": "h.lecd"}, )";
  static inline const std::string kOutput = R"("hlds": {"$file": "new/folder/a.zip"})";
  // The same path as in kOutput, so the two have to change together.
  static constexpr WideView kWritten = u"new/folder/a.zip";
};

// The metadata comes as a list of pairs with title in it twice, and the later one, B, wins. The
// result is the list of warnings, here empty.
TEST_F(ScriptExports, APairIsALegacyArticleAlsoWithoutOptions) {
  Write(u"v.lecd", OnePage(""));
  EXPECT_EQ(
      ResultOf(Call("emni", kPair + kOutput + R"(, "ismd": [["title", "A"], ["title", "B"]])")),
      "[]");
  EXPECT_EQ(Ask(kWritten, "Vellum.xml",
                "concat(/vellum/@targetViewer, ' ', //contentStack/@orientation, ' ', //title)"),
            "32.0.0 always B");
}

// With the portrait document null, the landscape page of 64 x 48 supplies both dimensions and the
// orientation.
TEST_F(ScriptExports, SizesOfZeroComeFromTheFirstPage) {
  // This method answers with XML inside a JSON text, so TextOf takes the text out before it is
  // parsed.
  const std::string results = TextOf(Call("emn2", kOutput + R"(, "mipd": null,
      "mild": {"$document": "h.lecd"}, "miPm": {"width": 0, "height": 0})"));
  EXPECT_EQ(XPathMarkup(results, "/*"), "<results/>");
  EXPECT_EQ(
      Ask(kWritten, "Vellum.xml",
          "concat(//@wideDimension, ' ', //@narrowDimension, ' ', //contentStack/@orientation)"),
      "64 48 landscape");
}

// The size of the article is resolved in three ways here: given in full, taken from the page when
// absent or zero, and completed from one side.
TEST_F(ScriptExports, AWideSingleDocumentIsALandscapeArticle) {
  EXPECT_EQ(ResultOf(Call("emn3", kOutput + R"(, "DGdc": {"$document": "h.lecd"},
      "juAP": {"width": 128, "height": 96, "layout": "Wide", "assetformat": "png"})")),
            "[]");
  EXPECT_EQ(Ask(kWritten, "Article.xml", "concat(/*/@width, ' ', //rendition/@href)"),
            "128 StackResources/asset_L1.png");

  // Without a size, the page's own.
  for (const std::string options : {"", R"(, "juAP": {"width": 0, "height": 0})"}) {
    EXPECT_EQ(ResultOf(Call("emn3", kOutput + R"(, "DGdc": {"$document": "h.lecd"})" + options)),
              "[]");
    EXPECT_EQ(
        Ask(kWritten, "Article.xml", "concat(/*/@width, 'x', /*/@height, ' ', //rendition/@href)"),
        "64x48 StackResources/asset_L1.png")
        << options;
  }
  // With one side, the other in the page's proportions, rounded, as the command's --size has it.
  const std::pair<std::string, const char*> kOneSide[] = {
      {R"("width": 128)", "128x96"},
      {R"("height": 50, "width": 0)", "67x50"},
      {R"("narrowDimension": 0, "wideDimension": 96)", "128x96"},
  };
  // The page is 64 x 48. A width of 128 gives 128 * 48 / 64 = 96, and a height of 50 gives 50 * 64
  // / 48 = 66.7, rounded to 67. A zero beside the given side counts as not given.
  for (const auto& [size, article] : kOneSide) {
    EXPECT_EQ(ResultOf(Call("emn3", kOutput + R"(, "DGdc": {"$document": "h.lecd"}, "juAP": {)" +
                                        size + "}")),
              "[]");
    EXPECT_EQ(Ask(kWritten, "Article.xml", "concat(/*/@width, 'x', /*/@height)"), article) << size;
  }
}

TEST_F(ScriptExports, ReadyMadePagesBecomeAnArticle) {
  // 6 pixels wide and 8 high, to agree with the narrow and wide dimensions and the asset size
  // declared in the call.
  const std::string page = PngBytes({6, 8, kRed});
  Write(u"page.png", page);
  EXPECT_EQ(ResultOf(Call("ecmi", R"("hlds": "a.vellum", "cMId": {"contentStackID": "advert",
      "metadata": {"title": "Rope"}, "widedimension": 8, "narrowdimension": 6,
      "assets": [{"file": "page.png", "type": "image", "width": 6, "height": 8}]})")),
            "null");
  // The name of the image inside the package is looked up in its XML rather than assumed. The
  // bytes must equal the source file, so the page is packed without being encoded again.
  const std::string source = Ask(u"a.vellum", "Vellum.xml", "//assetRendition/@source");
  EXPECT_EQ(ItemOf(ReadPackage(Path(u"a.vellum")), source), page);
}

TEST_F(ScriptExports, FailuresNameTheirParameterAndWriteNothing) {
  const std::string v = R"({"$document": "v.lecd"})";
  // Each case holds the call, a text the error must contain and the code it must end with. An
  // empty text matches everything and marks errors that are not tied to one parameter. A plain
  // text for hlds is refused by emn2 here, although ecmi accepts one in the test before.
  const std::tuple<std::string, const char*, const char*> kCases[] = {
      {Call("emni", kOutput + R"(, "mipd": )" + v), "mild", "0x770D"},
      {Call("emni", kOutput + R"(, "mipd": "v.lecd", "mild": null)"), "mipd", "0x770D"},
      {Call("emn3", kOutput), "DGdc", "0x770D"},
      {Call("emn2", kPair + R"("hlds": "a.zip")"), "hlds", "0x770D"},
      {Call("emni", kPair + R"("hlds": {"$file": "v.lecd/a.zip"})"), "", "0x21946"},
      {Call("emni", kPair + kOutput + R"(, "ismd": {"title": 7})"), "ismd", "0x770D"},
      {Call("emni", kPair + kOutput + R"(, "miPm": ["width"])"), "miPm", "0x21904"},
      {Call("emni", kPair + kOutput + R"(, "miPm": {"assetformat": "loom", "width": -1})"), "",
       "0x2195C"},
      {Call("ecmi", kOutput + R"(, "cMId": {"$enum": "vert"})"), "cMId", "0x770D"},
      {Call("ecmi", R"("cMId": {"a": 1})"), "hlds", "0x770D"},
      {Call("eitp", R"("mfLS": [])"), "hlds", "0x770D"},
      {Call("eitp", kOutput + R"(, "mfLS": [])"), "ismd", "0x770D"},
      {Publish("eitd", R"("mfLS": "v.lecd")"), "mfLS", "0x770D"},
      {Publish("eidp", R"("mfLS": [7])"), "mfLS", "0x770D"},
      {Publish("eitp", R"("mfLS": [])"), "", "0x21924"},
      {Publish("eitd", R"("mfLS": [])"), "", "0x21924"},
      {Publish("eitp", R"("mfLS": ["gone"])"), "", "0x21925"},
      {Publish("eitp", R"("mfLS": {"$file": "v.lecd"})"), "", "0x21917"},
      {Publish("eitp", R"("mfLS": ["v.lecd"], "exfP": {"directoriestopackage": "gone"})"), "exfP",
       "0x2192B"},
  };
  for (const auto& [call, named, code] : kCases) {
    EXPECT_THAT(ErrorOf(call), AllOf(HasSubstr(named), EndsWith(code + std::string(")\n"))));
  }
  // calls.json is the script itself. Nothing else has joined the two documents, although the calls
  // named several outputs.
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("calls.json", "h.lecd", "v.lecd"));
}

TEST_F(ScriptExports, APublicationHasThreeForms) {
  Write(u"Beilage/Übersicht.txt", "extra");
  // The members are given once as plain text and once as $file, which are both accepted. csidmap
  // turns the link target Süd into süden, the id of the second article.
  const std::string more = R"("mfLS": ["in/nord.vellum", {"$file": "in/süden.vellum"}],
      "exfP": {"csidmap": {"Süd": "süden"}, "directoriestopackage": "Beilage"})";
  // Deletes the previous edition first, so that items left by one form cannot satisfy the checks
  // of the next. The exports run again each time, and the null is the answer of the publishing
  // call, which comes last.
  const auto build = [&](const char* method) {
    Shell("rm -rf edition");
    EXPECT_EQ(
        ResultOf(ExportPair("nord") + "," + ExportPair("süden") + "," + Publish(method, more)),
        "null");
    return ReadPackage(Path(u"edition"));
  };
  // An article inside the edition is itself a package, so its bytes are written to a file of their
  // own before ReadPackage can open them.
  const auto linkIn = [&](const std::string& article) {
    return XPath(ItemOf(ReadPackage(Write(u"article", article)), "Vellum.xml"), "//overlay//url");
  };
  // The mapped id is percent-encoded as UTF-8, where ü is the two bytes C3 BC.
  const std::string kMapped = "navto://s%C3%BCden";

  // In this form the articles stay whole and the extra folder keeps its files one by one.
  const PackageItems package = build("eitp");
  EXPECT_THAT(PathsOf(package), IsSupersetOf({"süden.vellum", "Beilage/Übersicht.txt"}));
  EXPECT_EQ(linkIn(ItemOf(package, "nord.vellum")), kMapped);

  // Here edition is a folder on disk, and the extra folder lies in it as Beilage.zip.
  const PackageItems folder = build("eitd");
  EXPECT_THAT(FilesBelow(Path(u"edition")), IsSupersetOf({"Vellum.xml", "Beilage.zip"}));
  EXPECT_EQ(linkIn(ItemOf(folder, "nord.vellum")), kMapped);

  // Here each article is unpacked into a folder of its id, so its XML is read directly, without
  // linkIn.
  const PackageItems unpacked = build("eidp");
  EXPECT_THAT(PathsOf(unpacked), IsSupersetOf({"süden/Vellum.xml", "Beilage/Übersicht.txt"}));
  EXPECT_EQ(XPath(ItemOf(unpacked, "nord/Vellum.xml"), "//overlay//url"), kMapped);
}

// Sizes of zero are normally taken from the first page, and without a page there is nothing to
// take. The two options reach different checks and so give different codes.
TEST_F(ScriptExports, ADocumentWithoutPagesMakesNoArticle) {
  Write(u"none.lecd", R"({"version": 1, "spreads": []})");
  const std::pair<std::string, const char*> kCases[] = {
      {R"({"width": 0, "height": 0})", "(0x21904)"},
      {R"({"smoothScrolling": {"$enum": "scrollAlways"}})", "(0x2194F)"}};
  for (const auto& [options, code] : kCases) {
    EXPECT_THAT(
        ErrorOf(R"({"method": "exportDocument", "params": {"output": {"$file": "none.article"},
        "document": {"$document": "none.lecd"}, "options": )" +
                options + "}}"),
        HasSubstr(code));
  }
  EXPECT_FALSE(Path(u"none.article").Exists());
}

TEST_F(ScriptExports, TheDemoJoinsTheExamplesIntoAnEditionWhoseLinksHold) {
  // The examples and tools are copied into the working folder, so the demo builds there and not in
  // the source tree.
  const Outcome outcome =
      Shell("cp -R '" + SourceFolder().Native() + "/examples' '" + SourceFolder().Native() +
            "/tools' . && tools/demo \"$(command -v broadsheet)\"");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_THAT(outcome.out, HasSubstr("{\"result\": []}\n{\"result\": []}\n"))
      << "a pair has warnings";
  // Compares the lists of files in the copy and in the source, so the demo may not leave anything
  // among the examples.
  EXPECT_EQ(FilesBelow(Path(u"examples")), FilesBelow(SourceFolder() / u"examples"));

  const char* const kLinks = "//*[starts-with(text(), 'navto://')]";
  const auto linksOf = [&](const WideString& article) {
    return XPathAll(ItemOf(ReadPackage(Path(u"build/demo/edition/" + article)), "Vellum.xml"),
                    kLinks);
  };
  // The two articles must point at each other by the ids they have within the edition.
  EXPECT_THAT(linksOf(u"tides.vellum"), Contains("navto://light-12"));
  EXPECT_THAT(linksOf(u"light.vellum"), Contains("navto://tides-12#1"));
}

}  // namespace
