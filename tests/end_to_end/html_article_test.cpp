/*
 * Exports documents as HTML articles and checks them in two ways. One test reads the warnings in
 * the script's result and the files in the package; the other has Chromium draw the article and
 * compares it with the page image of a second export. The browser test is skipped where the font
 * or Chromium is not installed.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "support/fonts.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/packages.h"
#include "support/script_test.h"
#include "support/xpath.h"

namespace test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

using HtmlScriptTest = ScriptTest;

TEST_F(HtmlScriptTest, TheResultsTellWhatTheArticleLacks) {
  // Three things here lead to a warning: the font, the click action and the Panorama overlay. The
  // WebView overlay must not add a fourth. The messages count pages within a layout, so the third
  // spread is page 2 of "Story".
  Write(u"a.lecd", R"({"version": 1, "spreads": [
    {"layout": "Cover", "pages": [{"size": [768, 1024]}]},
    {"layout": "Story", "pages": [{"size": [768, 1024]}]},
    {"layout": "Story", "pages": [{"size": [768, 1024], "actions": [{"do": "firstPage"}], "items": [
      {"type": "text", "font": "No Such Face", "runs": [{"text": "Ebb"}]},
      {"type": "frame", )" +
                       OverlayLabels({{"Type", "WebView"}}) + R"(},
      {"type": "frame", )" +
                       OverlayLabels({{"Type", "Panorama"}}) + "}]}]}]}");
  Write(AppFolder() / u"LoomInteractivity.config", "ObfuscateFonts: true\n");

  const Outcome outcome = RunScript(R"({"method": "emn2", "params": {
    "portrait": {"$document": "a.lecd"}, "landscape": null, "output": {"$file": "a.vellum"},
    "options": {"assetFormat": "loom", "width": 768, "height": 1024}}})",
                                    "--app-folder app");
  ASSERT_EQ(outcome.status, 0) << outcome.err;

  // The result is a JSON string that holds XML, so it is unpacked first and then searched with
  // XPath.
  const std::string results = nlohmann::json::parse(outcome.out).at("result");
  EXPECT_EQ(XPath(results, "count(//warning)"), "3");
  EXPECT_EQ(XPath(results, "//warning[@code=137561]/@data"), "No Such Face");
  EXPECT_EQ(
      XPath(results, "//warning[@code=137570]/@translatedDesc"),
      "Page 2 of the layout \"Story\" has an overlay that an HTML article cannot show: Panorama.");
  EXPECT_THAT(XPath(results, "//warning[@code=137571]/@translatedDesc"),
              HasSubstr("Page 2 of the layout \"Story\" has a click action"));

  const PackageItems files = ReadPackage(Path(u"a.vellum"));
  // The click action that the warning names must not reach the style sheet either.
  EXPECT_THAT(ItemOf(files, "asset_P-resources/css/layout.css"), Not(HasSubstr("goto(")));
  EXPECT_THAT(PathsOf(files), Contains("META-INF/encryption.xml"));
}

/// How much darker than white the rows from `top` to `bottom` are, in pixels of black.
double InkOf(const Picture& picture, int top, int bottom) {
  // A black pixel adds 1, a white one 0, and pure red 510/765, or two thirds. The row `bottom` is
  // not counted, and alpha is ignored.
  double ink = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba pixel = picture.At(x, y);
      ink += (3 * 255 - pixel.red - pixel.green - pixel.blue) / (3 * 255.0);
    }
  }
  return ink;
}

TEST_F(HtmlScriptTest, ABrowserDrawsTheInstancesOfAVariableFontThatThePageImageDraws) {
  if (!HasFont("Inter")) GTEST_SKIP() << "without the variable font Inter";
  if (Shell("command -v chromium").status != 0) GTEST_SKIP() << "without Chromium to look";
  Write(u"a.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [300, 400], "items": [
    {"type": "frame", "fill": "#ffffff"},
    {"type": "text", "bounds": [10, 20, 280, 60], "font": "Inter", "size": 36,
     "runs": [{"text": "Harbour tides", "bold": true}]},
    {"type": "text", "bounds": [10, 100, 280, 60], "font": "Inter", "size": 36,
     "runs": [{"text": "Harbour tides", "italic": true}]}]}]}]})");
  // The format also names the output folder, so the article lands in `loom` and the page images in
  // `png`.
  for (const char* format : {"loom", "png"}) {
    const Outcome outcome = RunScript(fmt::format(R"({{"method": "emn2", "params": {{
      "portrait": {{"$document": "a.lecd"}}, "landscape": null, "output": {{"$file": "{0}"}},
      "options": {{"assetFormat": "{0}", "width": 300, "height": 400,
                  "outputToDirectory": true}}}}}})",
                                                  format));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
  }
  // The browser's own files stay in the test's folder.
  const Outcome browser = Shell(
      "TMPDIR=$PWD HOME=$PWD chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--force-device-scale-factor=1 --user-data-dir=$PWD/profile --window-size=300,400 "
      "--screenshot=$PWD/shot.png file://$PWD/loom/asset_P.xhtml");
  ASSERT_EQ(browser.status, 0) << browser.err;
  const Picture page = DecodeImage(Read(Path(u"png/StackResources/asset_P1.png")));
  const Picture shot = DecodeImage(Read(Path(u"shot.png")));
  // The bands enclose the two text boxes: rows 20 to 80 hold the bold line, rows 100 to 160 the
  // italic one. Comparing sums of ink tolerates small differences at the edges of letters, while a
  // wrong weight changes the sum.
  for (const auto& [top, bottom] : {std::pair(10, 90), std::pair(90, 170)}) {
    const double ink = InkOf(page, top, bottom);
    // Guards the division below: a page without text would have almost no ink to compare with.
    EXPECT_GT(ink, 1000);
    // With 2000 pixels of ink in the page image, the browser may draw between 1940 and 2060.
    EXPECT_NEAR(InkOf(shot, top, bottom) / ink, 1, 0.03) << "rows " << top;
  }
}

}  // namespace
}  // namespace test
