#include "headless/drawing/picture_prefetch.h"

#include <algorithm>

#include "headless/document/document.h"
#include "headless/graphics/image_cache.h"
#include "headless/graphics/image_export.h"

namespace headless {
namespace {

/// A camera's photograph decodes in about the time that ten pages of text take to lay out, so the
/// look-ahead keeps every worker but one on the pictures to come, up to this many pages.
constexpr unsigned kPagesAhead = 14;

/// Whether drawing the two scales their content alike.
bool IsShapedAlike(const Node& a, const Node& b) {
  const Properties& one = *a.properties;
  const Properties& other = *b.properties;
  return a.kind == b.kind && one.bounds.Width() == other.bounds.Width() &&
         one.bounds.Height() == other.bounds.Height() && one.transform.a == other.transform.a &&
         one.transform.b == other.transform.b && one.transform.c == other.transform.c &&
         one.transform.d == other.transform.d;
}

/// The places among their siblings of the items from `node` up to its page, which is last.
std::optional<std::vector<std::size_t>> PlacesOnPage(const Node& node) {
  std::vector<std::size_t> places;
  for (const Node* item = &node; item != node.page; item = item->parent) {
    if (!item->parent) return std::nullopt;
    const auto& siblings = item->parent->children;
    places.push_back(std::ranges::find(siblings, item) - siblings.begin());
  }
  return places;
}

/// The picture on `page` in the same place as `node`'s, drawn alike; null when there is none.
const Node* Counterpart(const Node& page, const Node& node,
                        const std::vector<std::size_t>& places) {
  if (!IsShapedAlike(*node.page, page)) return nullptr;
  const Node* item = &page;
  const Node* original = node.page;
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    if (*place >= item->children.size() || *place >= original->children.size()) return nullptr;
    item = item->children[*place];
    original = original->children[*place];
    if (!IsShapedAlike(*original, *item)) return nullptr;
  }
  return item->As<Image>() ? item : nullptr;
}

/// Calls `visit` with the file of each picture in `node`'s place on the pages that follow, as far
/// as workers look ahead.
template <class Visit>
void ForEachFollowingPicture(const Node& node, Visit visit) {
  const unsigned ahead = std::min(host::Service<ImageExport>().Workers() - 1, kPagesAhead);
  if (ahead == 0 || !node.page || !node.document) return;
  const auto places = PlacesOnPage(node);
  if (!places) return;

  const std::vector<Node*>& pages = node.document->GetModel().pages;
  auto page = std::ranges::find(pages, node.page);
  for (unsigned count = 0; count < ahead && page != pages.end() && ++page != pages.end(); ++count) {
    if (const Node* picture = Counterpart(**page, node, *places)) {
      visit(picture->document->Resolve(picture->As<Image>()->file));
    }
  }
}

}  // namespace

void PrefetchFollowingPictures(const Node& node, ImageSize needed) {
  auto& cache = host::Service<ImageCache>();
  ForEachFollowingPicture(node, [&](const LXFile& file) { cache.Prefetch(file, needed); });
}

void ForeseeFollowingPictures(const Node& node, ImageSize needed) {
  auto& cache = host::Service<ImageCache>();
  ForEachFollowingPicture(node, [&](const LXFile& file) { cache.Foresee(file, needed); });
}

}  // namespace headless
