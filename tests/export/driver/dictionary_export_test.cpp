/*
 * Checks an article export that is asked for with a single dictionary, both when it succeeds and
 * when it is refused. Each test hands the fixture the entries that matter to it, and these are
 * laid over a small base request before it goes to ExportFromDictionary. The result is judged by
 * the returned code, by XPath into the package's Vellum.xml, and by the usage log. Files that a
 * request points to are written first, since its entries hold their locations.
 */
#include "export/driver/dictionary_export.h"

#include <gmock/gmock.h>

#include "headless/ui/usage_data.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/xpath.h"

namespace {

using namespace brod;
using namespace test;

class DictionaryExport : public ArticleTest {
 protected:
  // Takes the first list by value and so extends a copy. A key may then stand twice, and the tests
  // need the later entry to win: a contentStackID of 7 after the base's "tides" must reach the
  // export as 7.
  static ObjectPtr With(Entries entries, const Entries& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return DictionaryOf(entries);
  }

  // The width and height are those of `picture`, 40 by 30, so an entry in `more` changes one thing
  // about a page that otherwise agrees with its file.
  ObjectPtr Page(const Entries& more = {}) const {
    return With({{u"file", picture}, {u"width", 40}, {u"height", 30}, {u"type", u"image"}}, more);
  }

  // An "assets" entry in `more` takes the place of the whole list of pages, so a test that changes
  // a page passes a new list built with Page().
  ErrorCode Run(const Entries& more) const {
    const Entries least = {{u"contentStackID", u"tides"},
                           {u"assets", ArrayOf({Page()})},
                           {u"metadata", DictionaryOf({})}};
    return ExportFromDictionary(With(least, more), Output());
  }

  DictionaryEntry Dependency(const char16_t* path) const {
    return {u"assetDependencies",
            ArrayOf({DictionaryOf({{u"file", text}, {u"relativePath", path}})})};
  }

  // Both files are written while the fixture is made, so they exist before a test body calls
  // Page() or Dependency().
  const LXFile picture = Write(u"page.png", PngBytes({40, 30, kRed}));
  const LXFile text = Write(u"style.css", "p {}");
};

TEST_F(DictionaryExport, PackagesWhatTheRequestNames) {
  const ObjectPtr video = DictionaryOf({{u"Type", u"Video"},
                                        {u"ID", u"film"},
                                        {u"Bounds", NewRectArray({0, 0, 10, 10})},
                                        {u"File", Write(u"film.mp4", "film")}});
  const LXFile thumbnail = Write(u"small.png", PngBytes({4, 3}));
  ASSERT_EQ(Run({{u"assets",
                  ArrayOf({Page({{u"orientation", u"landscape"}, {u"thumbnail", thumbnail}})})},
                 {u"metadata", DictionaryOf({{u"title", u"Tides"}, {u"isAdvertisement", true}})},
                 {u"overlays", ArrayOf({video})},
                 Dependency(u"css/main.css"),
                 {u"tocImage", Write(u"cover.png", PngBytes({7, 7}))},
                 {u"narrowdimensions", 30},
                 {u"widedimension", 40},
                 {u"smoothScrollingBehavior", u"horizontal"}}),
            kSuccess);

  const PackageItems files = ReadPackage(Output());
  EXPECT_EQ(ItemOf(files, "StackResources/css/main.css"), "p {}");
  // Several of these are derived, not copied. The article takes the orientation of its page,
  // "horizontal" scrolling becomes "landscape", the thumbnail's width of 4 is read from its 4 by 3
  // picture, and the video overlay makes hasVideo true. The viewer version is 32.0.0 although the
  // request names none.
  const std::pair<const char*, const char*> kValues[] = {
      {"/vellum/@id", "tides"},
      {"/vellum/@targetViewer", "32.0.0"},
      {"/vellum/@orientation", "landscape"},
      {"//targetDimension/@narrowDimension", "30"},
      {"//contentStack/@smoothScrolling", "landscape"},
      {"//toc", "StackResources/cover.png"},
      {"//assetRendition[@role='thumbnail']/@width", "4"},
      {"//title", "Tides"},
      {"//isAdvertisement", "true"},
      {"//hasVideo", "true"},
  };
  for (const auto& [path, value] : kValues) {
    EXPECT_EQ(XPath(ItemOf(files, "Vellum.xml"), path), value) << path;
  }
}

// A cover that does not exist must not stop the export. One that exists but is no picture is
// refused, as the next test shows with `text`.
TEST_F(DictionaryExport, TakesAWebPageFromItsWorkFolderAndIgnoresAMissingCover) {
  const LXFile page = Write(u"site/pages/one.html", "<html><body>Tides</body></html>");
  ASSERT_EQ(Run({{u"assets", ArrayOf({Page({{u"file", page}, {u"type", u"web"}})})},
                 {u"locationforgeneratedassets", Path(u"site").Path()},
                 {u"tocImage", Path(u"gone.png")}}),
            kSuccess);
  // The source is relative to the work folder: site/pages/one.html within site gives
  // pages/one.html.
  EXPECT_EQ(XPath(ItemOf(ReadPackage(Output()), "Vellum.xml"), "//assetRendition/@source"),
            "pages/one.html");
}

TEST_F(DictionaryExport, RefusesABadRequestAndStillLogsIt) {
  const auto pageWith = [&](const DictionaryEntry& entry) {
    return DictionaryEntry{u"assets", ArrayOf({Page({entry})})};
  };
  // Each case overrides one key of the base request, so the code can be traced to that entry. The
  // link's ID holds U+0001, a character that XML 1.0 cannot carry. A dependency's path must stay
  // below its folder: css/../../style.css goes down one level and up two. The versions 31.1.0 and
  // 33.0.0 are well formed, and so give another code than "new" does.
  const std::pair<DictionaryEntry, ErrorCode> cases[] = {
      {{u"contentStackID", 7}, kInvalidContentStackIDErr},
      {{u"contentStackID", u""}, kInvalidContentStackIDErr},
      {{u"assets", u"page.png"}, kInvalidArgumentErr},
      {{u"assets", NewArrayObject(1)}, kFailure},
      {{u"assets", ArrayOf({Page(), Page({{u"type", u"web"}})})}, kMixedAssetTypesErr},
      {pageWith({u"type", u"pdf"}), kAssetUnreadableErr},
      {pageWith({u"width", -1}), kAssetUnreadableErr},
      {pageWith({u"orientation", u"up"}), kAssetUnreadableErr},
      {pageWith({u"scrubber", text}), kAssetUnreadableErr},
      {{u"metadata", DictionaryOf({{u"title", 7}})}, kInvalidArgumentErr},
      {{u"overlays", true}, kInvalidArgumentErr},
      {{u"overlays", ArrayOf({DictionaryOf({{u"Type", u"Video"}})})}, kInvalidArgumentErr},
      {{u"overlays", ArrayOf({DictionaryOf({{u"Type", u"Hyperlink"},
                                            {u"ID", u"link\x01"},
                                            {u"Bounds", NewRectArray({0, 0, 10, 10})},
                                            {u"URL", u"https://example.org/"}})})},
       kInvalidArgumentErr},
      {{u"assetDependencies", ArrayOf({DictionaryOf({})})}, kInvalidAssetEntryErr},
      {Dependency(u""), kInvalidAssetEntryErr},
      {Dependency(u"/etc/style.css"), kInvalidAssetEntryErr},
      {Dependency(u"css/../../style.css"), kInvalidAssetEntryErr},
      {{u"tocImage", text}, kInvalidTocImageErr},
      {{u"smoothScrollingBehavior", u"sideways"}, kInvalidSmoothScrollingErr},
      {{u"locationforgeneratedassets", text}, kInvalidArgumentErr},
      {{u"targetviewerversion", u"new"}, kInvalidVersionErr},
      {{u"targetviewerversion", u"31.1.0"}, kUnknownViewerVersionErr},
      {{u"targetviewerversion", u"33.0.0"}, kUnknownViewerVersionErr},
  };
  for (const auto& [entry, code] : cases) EXPECT_EQ(Run({entry}), code) << ToUtf8(entry.key);
  // The cases share one output path, so a single look after the loop shows that none of them left
  // a package.
  EXPECT_FALSE(Output().Exists());
  // The parentheses make as many copies of the event as there are cases: a refused request is
  // logged once, like any other.
  EXPECT_EQ(host::Service<headless::UsageData>().Events(),
            std::vector(std::size(cases), UsageEvent{"Export", "Custom:html", "Vellum"}));
}

}  // namespace
