/*
 * Finds the links on an item and in its text, and gives each as a URL or page destination under
 * the source's UID.
 */
#include "headless/interactivity/hyperlinks.h"

#include "headless/document/document.h"
#include "headless/interactivity/text_lines.h"

namespace headless {
namespace {

constexpr WideView kUnnamedLink = u"Hyperlink";

::Hyperlink Resolved(const Node& source, const Hyperlink& link) {
  const WideString name = link.name.empty() ? WideString(kUnnamedLink) : link.name;
  if (!link.page) return {source.uid, name, UrlDestination{link.url}};

  LXFile document = source.document->Resolve(link.document);
  // A link back into the source's own file is given an empty document path.
  if (document.IsSameAs(source.document->GetFile())) document = {};
  return {source.uid, name, PageDestination{document, *link.page}};
}

}  // namespace

std::optional<::Hyperlink> Hyperlinks::GetItemHyperlink(UIDRef item) const {
  const Node* node = FindNode(item);
  if (!node || !node->properties->link) return std::nullopt;
  return Resolved(*node, *node->properties->link);
}

std::vector<TextHyperlink> Hyperlinks::GetTextHyperlinks(UIDRef item, TextRange range) const {
  const auto* text = FindContent<Text>(item);
  if (!text) return {};

  std::vector<TextHyperlink> links;
  const std::vector<TextRange> ranges = RunRanges(*text);
  for (std::size_t run = 0; run < ranges.size(); ++run) {
    const auto& link = text->runs[run].link;
    // The whole run is reported even if the range meets just part of it: a run from 10 to 20 asked
    // for with 15 to 30 still gives 10 to 20.
    if (link && ranges[run].Overlaps(range)) {
      links.push_back({Resolved(*FindNode(item), *link), ranges[run]});
    }
  }
  return links;
}

}  // namespace headless
