/*
 * Turns short pieces of JSON into a document, exports it and answers XPath questions about the
 * overlays in the result. Take stores the exported files along with the text of their overlay
 * document, and the query methods read just these two, so an export has to go through Take or
 * ExportItems before a query. TryItems hands back an error code alone and leaves the earlier
 * result in place.
 */
#include "builder_test.h"

#include "overlays/property_descriptors.h"
#include "support/xpath.h"

namespace test {

std::string BuilderTest::WithLabelKeys(std::string_view json) {
  return ToUtf8(ReplaceAll(FromUtf8(json), u"\"@", u"\"" + WideString(brod::kLabelKeyPrefix)));
}

IDocument& BuilderTest::OpenPages(const std::vector<std::string>& pages, std::string_view more) {
  std::string json = R"({"version": 1, "spreads": [)";
  for (const std::string& items : pages) {
    // Compares addresses, not text, so that a page equal to the first one still gets its comma.
    if (&items != &pages.front()) json += ",";
    json += R"({"pages": [{"size": [768, 1024], "items": [)" + items + "]}]}";
  }
  // The extra text follows the closed array, so it has to consist of further members of the top
  // object.
  json += more.empty() ? "]}" : "], " + std::string(more) + "}";
  return Open(WithLabelKeys(json));
}

void BuilderTest::ExportItems(const std::string& items, const Entries& options) {
  Take(Export(OpenPages({items}), options));
}

void BuilderTest::Take(PackageItems files) {
  files_ = std::move(files);
  const std::vector<std::string> paths = PathsOf(files_);
  overlays_ =
      ItemOf(files_, std::ranges::count(paths, "Overlays.xml") ? "Overlays.xml" : "Vellum.xml");
}

void BuilderTest::WriteImage(WideView path, int width, int height, Rgba color) {
  Write(path, PngBytes({width, height, color}));
}

void BuilderTest::Configure(std::string_view bundlerSettings) {
  Write(AppFolder() / u"Bundler.config", bundlerSettings);
}

std::string BuilderTest::Value(const std::string& path) const { return XPath(overlays_, path); }

std::vector<std::string> BuilderTest::Values(const std::string& path) const {
  return XPathAll(overlays_, path);
}

std::string BuilderTest::Markup(const std::string& path) const {
  return XPathMarkup(overlays_, path);
}

std::vector<std::string> BuilderTest::Boxes(const std::string& path) const {
  std::vector<std::string> boxes = Values(path + "/@x");
  for (const char* attribute : {"/@y", "/@width", "/@height"}) {
    const std::vector<std::string> values = Values(path + attribute);
    // Joins by position, so each element that the path matches needs all four attributes; at()
    // throws if a list is shorter than that of x.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] += " " + values.at(i);
  }
  return boxes;
}

std::string BuilderTest::FileAt(const std::string& path) const {
  return ItemOf(files_, Value(path));
}

}  // namespace test
