/*
 * Builds the JSON documents in memory and writes them with the files that they link. The writers
 * each hand WriteDocument a function that gives one page's items. It is called once a page, in
 * order, and the document is written only after the last call, so a photograph made along the way
 * is on the disk before the document that names it. The text comes from PageText, whose words
 * depend on the page number alone.
 */
#include "bench/documents.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

#include "bench/photograph.h"

namespace bench {
namespace {

using Json = nlohmann::json;

void WriteFile(const std::string& name, std::string_view bytes, int times = 1) {
  std::ofstream file(name, std::ios::binary);
  for (int time = 0; time < times; ++time) file << bytes;
  // Closing flushes what is still buffered, so the check below catches a write that fails at the
  // very end as well as a file that did not open.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + name);
}

void WriteDocument(const std::string& name, int pages, const std::function<Json(int)>& itemsOf) {
  Json spreads = Json::array();
  for (int page = 0; page < pages; ++page) {
    const Json content = {{"size", {768, 1024}}, {"items", itemsOf(page)}};
    spreads.push_back({{"pages", Json::array({content})}});
  }
  WriteFile(name, Json{{"version", 1}, {"spreads", spreads}}.dump());
}

}  // namespace

std::string PageText(int page) {
  constexpr const char* kWords[] = {
      "the",   "harbour", "tide",   "of",      "morning", "ferry",  "and",        "a",
      "light", "keeper",  "in",     "weather", "turns",   "slowly", "northern",   "quay,",
      "boats", "to",      "anchor", "beyond",  "with",    "salt",   "breakwater", "evening."};
  constexpr int kWordCount = 700;
  // The standard fixes this generator's output, and a plain remainder picks the word, so a page
  // has the same words in every run. DrawText relies on that to set the same text as the document.
  std::mt19937 random(page);
  std::string text;
  for (int word = 0; word < kWordCount; ++word) {
    text += fmt::format("{} ", kWords[random() % std::size(kWords)]);
  }
  return text;
}

namespace {

/// Two full columns on the lower half of a page, in words that differ from page to page.
Json TextColumns(int page) {
  return {{"type", "text"},
          {"bounds", {40, 540, 688, 444}},
          {"columns", 2},
          {"font", "Liberation Serif"},
          {"runs", Json::array({{{"text", PageText(page)}}})}};
}

// Json::array keeps the single item in a list, where plain braces around one value may give the
// value itself.
Json FrameAround(const Json& item) {
  return {{"type", "frame"}, {"bounds", {0, 0, 768, 512}}, {"items", Json::array({item})}};
}

Json Swatch(const char* color) { return Json::array({{{"type", "frame"}, {"fill", color}}}); }

/// Four overlays, as yet without bounds.
Json OverlayRow(const std::string& id) {
  // The button finds its slideshow by `id`, so each row of a document needs one of its own.
  const std::string url = "https://example.org/" + id;
  return {{{"type", "multiState"},
           {"id", id},
           {"states",
            {{{"name", "Low"}, {"items", Swatch("#c9b079")}},
             {{"name", "High"}, {"items", Swatch("#2a6f97")}}}}},
          {{"type", "button"},
           {"normal", Swatch("#222222")},
           {"actions", Json::array({{{"do", "nextState"}, {"target", id}}})}},
          {{"type", "frame"}, {"fill", "#d9e4ea"}, {"link", {{"url", url}}}},
          {{"type", "frame"},
           {"labels",
            {{"kOrvexQLMInteractivity_Type", "WebView"}, {"kOrvexQLMInteractivity_URL", url}}}}};
}

}  // namespace

void WritePhotographDocument(const std::string& name, int pages) {
  WriteDocument(name, pages, [](int page) -> Json {
    const std::string file = fmt::format("photograph{}.jpg", page);
    WriteFile(file, MakePhotograph(page));
    return {FrameAround({{"type", "image"}, {"file", file}}), TextColumns(page)};
  });
}

void WriteOverlayDocument(const std::string& name, int pages) {
  constexpr int kRows = 5;
  constexpr int kMargin = 40;
  // Four cells take 688, from 40 to 728, as wide as the text below. Five rows of 96 end at 520,
  // above the text's top at 540.
  constexpr int kCellWidth = 172;
  constexpr int kCellHeight = 96;
  WriteDocument(name, pages, [&](int page) {
    Json items = Json::array({TextColumns(page)});
    for (int row = 0; row < kRows; ++row) {
      int left = kMargin;
      for (Json& overlay : OverlayRow(fmt::format("slides-{}-{}", page, row))) {
        overlay["bounds"] = {left, kMargin + row * kCellHeight, kCellWidth, kCellHeight};
        items.push_back(overlay);
        left += kCellWidth;
      }
    }
    return items;
  });
}

void WriteVideoDocument(const std::string& name, const std::string& video) {
  constexpr std::size_t kMebibyte = 1 << 20;
  constexpr int kVideoMebibytes = 1024;
  // One MiB is made and then written 1024 times, so the full size is never held in memory.
  std::string noise(kMebibyte, '\0');
  std::ranges::generate(noise, std::mt19937());
  WriteFile(video, noise, kVideoMebibytes);
  WriteDocument(name, 1, [&](int page) -> Json {
    return {FrameAround({{"type", "movie"}, {"file", video}}), TextColumns(page)};
  });
}

}  // namespace bench
