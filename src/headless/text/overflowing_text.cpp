#include "headless/text/overflowing_text.h"

#include <fmt/core.h>

#include <algorithm>

#include "headless/document/lecd/document_error.h"
#include "headless/text/text_layout.h"

namespace headless {
namespace {

/// By its name, or else by its id; nothing for one that has neither.
std::string FrameWords(const Properties& properties) {
  const WideString& name = properties.name.empty() ? properties.id : properties.name;
  return name.empty() ? "a text frame" : "the text frame " + Quoted(name);
}

}  // namespace

std::vector<std::string> DescribeOverflowingText(const Document& document) {
  const Model& model = document.GetModel();
  struct Overflow {
    std::size_t page;
    std::string line;
  };
  std::vector<Overflow> overflows;
  const std::string name = ToUtf8(document.GetName());
  for (const Node* node : model.nodes) {
    if (node->kind != ItemKind::kText) continue;
    const auto page = std::ranges::find(model.pages, node->page);
    if (page == model.pages.end()) continue;
    const std::size_t hidden = LayOutText(*node)->hiddenCharacters;
    if (hidden == 0) continue;
    const auto number = static_cast<std::size_t>(page - model.pages.begin()) + 1;
    overflows.push_back(
        {number,
         fmt::format("{}: page {}: {} has no room for {} {}, which {} left out", name, number,
                     FrameWords(*node->properties), hidden,
                     hidden == 1 ? "character" : "characters", hidden == 1 ? "is" : "are")});
  }
  // The appearances of a master's items need not come with their page's own in the order of the
  // nodes.
  std::ranges::stable_sort(overflows, {}, &Overflow::page);
  std::vector<std::string> lines;
  for (Overflow& overflow : overflows) lines.push_back(std::move(overflow.line));
  return lines;
}

}  // namespace headless
