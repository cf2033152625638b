/*
 * Words and shows the notice for a text frame whose layout has hidden characters, naming the
 * document, the page and the frame.
 */
#include "headless/text/overflowing_text.h"

#include <fmt/core.h>

#include <algorithm>

#include "headless/document/document.h"
#include "headless/document/lecd/document_error.h"
#include "host/alerts.h"

namespace headless {
namespace {

/// By its name, or else by its id; nothing for one that has neither.
std::string FrameWords(const Properties& properties) {
  const WideString& name = properties.name.empty() ? properties.id : properties.name;
  return name.empty() ? "a text frame" : "the text frame " + Quoted(name);
}

}  // namespace

void NoticeOverflowingText(const Node& frame, const TextLayout& layout) {
  const std::size_t hidden = layout.hiddenCharacters;
  if (hidden == 0 || !frame.document || !frame.page) return;
  const std::vector<Node*>& pages = frame.document->GetModel().pages;
  const auto page = std::ranges::find(pages, frame.page);
  // A page that is not among the model's pages has no number to give, so nothing is told.
  if (page == pages.end()) return;
  // Pages count from one by their place in the model: the third entry, at index 2, is page 3.
  const auto number = static_cast<std::size_t>(page - pages.begin()) + 1;
  CAlert::NoticeAlert(FromUtf8(
      fmt::format("{}: page {}: {} has no room for {} {}, which {} left out",
                  ToUtf8(frame.document->GetName()), number, FrameWords(*frame.properties), hidden,
                  hidden == 1 ? "character" : "characters", hidden == 1 ? "is" : "are")));
}

}  // namespace headless
