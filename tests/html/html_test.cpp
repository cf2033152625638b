/*
 * Exports documents to a package, reads the package back into `files_`, and answers questions
 * about its page, style sheet and overlay data. `ExportItems` also records which UID each item's
 * `id` received, and `WithIds` uses that map to turn generated names back into the ids a test
 * wrote. The trigger queries search the rewritten style sheet, so they need an `ExportItems`
 * first.
 */
#include "html_test.h"

#include <regex>

#include "export/driver/export_driver.h"

namespace test {
namespace {

const std::string kResources = "asset_P-resources/";

}  // namespace

HtmlTest::HtmlTest() {
  options_.AssetFormat = brod::AssetFormat::kHtml;
  options_.WideDimension = 1024;
  options_.NarrowDimension = 768;
  options_.ContentStackID = u"low tide";
  options_.TargetViewerVersion = {32, 0, 0};
}

void HtmlTest::Configure(std::string_view lines) const {
  Write(AppFolder() / u"LoomInteractivity.config", lines);
}

ErrorCode HtmlTest::TryExportHtml(IDocument* portrait, IDocument* landscape) {
  // `result_` keeps its switches from one export to the next, so only the fonts are emptied here.
  result_.Fonts.clear();
  return brod::ExportArticlePackage(portrait, landscape, Output(), options_, nullptr, &result_);
}

void HtmlTest::ExportHtml(IDocument* portrait, IDocument* landscape) {
  // Emptied before the export, so that a failure leaves no files of an earlier export to be
  // checked.
  files_.clear();
  ASSERT_EQ(TryExportHtml(portrait, landscape), kSuccess);
  files_ = ReadPackage(Output());
}

void HtmlTest::ExportItems(const std::string& items) {
  IDocument& document = Open(OnePage(items));
  idsByUid_.clear();
  // Finds an id only when it is written with this spacing and in word characters.
  const std::regex id(R"re("id": "(\w+)")re");
  for (std::sregex_iterator at(items.begin(), items.end(), id), end; at != end; ++at) {
    const UID uid = Item(document, FromUtf8(at->str(1))).uid;
    idsByUid_[std::to_string(static_cast<std::uint32_t>(uid))] = at->str(1);
  }
  ExportHtml(&document);
}

std::string HtmlTest::WithIds(std::string text) const {
  for (const auto& [uid, id] : idsByUid_) {
    // The lookahead keeps UID 12 from matching in "F123". "$01" has two digits, so an id that
    // starts with a digit is not read as part of the group number.
    text = std::regex_replace(text, std::regex(R"((?:\b[FG]|(QLM-\w+-)))" + uid + R"((?!\d))"),
                              "$01" + id);
  }
  return text;
}

std::string HtmlTest::Page() const { return WithIds(File("asset_P.xhtml")); }

std::string HtmlTest::StyleSheet() const {
  return WithIds(
      std::regex_replace(File(kResources + "css/layout.css"), std::regex(R"(\s+)"), " "));
}

std::string HtmlTest::OverlayData(const std::string& name) const {
  return XPathMarkup(File(kResources + "overlays/" + name), "/data[@version='1.0']/*");
}

std::string HtmlTest::TriggersAfter(const std::string& blockHead) const {
  const std::string css = StyleSheet();
  // `[^{}]` keeps the match inside one block, so a block without triggers never borrows those of
  // the next.
  const std::regex triggers(blockHead + R"( [^{]*\{[^{}]*?-orvex-trigger-effect: ([^;]*);)");
  std::smatch match;
  return std::regex_search(css, match, triggers) ? match.str(1) : "";
}

std::string HtmlTest::TriggersOf(const std::string& id) const {
  return TriggersAfter("@-epubx-partition " + id + "_region");
}

std::string HtmlTest::PageTriggers() const { return TriggersAfter("@-epubx-page-master"); }

std::string Button(const std::string& actions, const std::string& id) {
  return R"({"type": "button", "id": ")" + id + R"(", "bounds": [0, 900, 40, 40],
    "normal": [{"type": "frame", "fill": "#000000"}], "down": [{"type": "frame", "fill": "#ff0000"}],
    "actions": [)" +
         actions + "]}";
}

}  // namespace test
