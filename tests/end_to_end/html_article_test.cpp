#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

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

  const std::string results = nlohmann::json::parse(outcome.out).at("result");
  EXPECT_EQ(XPath(results, "count(//warning)"), "3");
  EXPECT_EQ(XPath(results, "//warning[@code=137561]/@data"), "No Such Face");
  EXPECT_EQ(
      XPath(results, "//warning[@code=137570]/@translatedDesc"),
      "Page 2 of the layout \"Story\" has an overlay that an HTML article cannot show: Panorama.");
  EXPECT_THAT(XPath(results, "//warning[@code=137571]/@translatedDesc"),
              HasSubstr("Page 2 of the layout \"Story\" has a click action"));

  const PackageItems files = ReadPackage(Path(u"a.vellum"));
  EXPECT_THAT(ItemOf(files, "asset_P-resources/css/layout.css"), Not(HasSubstr("goto(")));
  EXPECT_THAT(PathsOf(files), Contains("META-INF/encryption.xml"));
}

}  // namespace
}  // namespace test
