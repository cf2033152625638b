#include "headless/drawing/text_ahead.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "headless/document/document.h"
#include "headless/text/layout_cache.h"
#include "headless/text/text_layout.h"

namespace headless {
namespace {

/// Far enough for the pictures that workers decode ahead to be waited for meanwhile.
constexpr std::size_t kMostPagesAhead = 16;
/// Half of what is kept, so that nothing laid out ahead pushes out what the page being drawn uses:
/// however many pictures are waited for, only the next ones in the order of drawing are laid out.
constexpr std::size_t kMostFramesAhead = LayoutCache::kMaxEntries / 2;

/// The text frames of some pages in the order in which they are drawn, a few at a time.
class FramesAhead {
 public:
  FramesAhead(std::vector<Node*>::const_iterator page, std::vector<Node*>::const_iterator end)
      : page_(page), end_(end) {}

  /// Lays out the next text frame that has no layout kept; false once there is none.
  bool LayOutNext() {
    while (reached_ < kMostFramesAhead) {
      const Node* frame = NextFrame();
      if (!frame) return false;
      ++reached_;
      try {
        if (LayOutTextAhead(*frame)) return true;
      } catch (const std::exception&) {
        // Drawing that frame meets it again, where it belongs.
        return false;
      }
    }
    return false;
  }

 private:
  const Node* NextFrame() {
    for (;;) {
      if (items_.empty()) {
        if (page_ == end_ || pages_ == kMostPagesAhead) return nullptr;
        const Node& page = **page_++;
        ++pages_;
        // Taken from the back, so the first item comes first.
        for (auto item = page.children.rbegin(); item != page.children.rend(); ++item) {
          if ((*item)->IsOnVisibleLayer()) items_.push_back(*item);
        }
        continue;
      }
      const Node* item = items_.back();
      items_.pop_back();
      const std::vector<Node*> children = item->ShownChildren();
      for (auto shown = children.rbegin(); shown != children.rend(); ++shown) {
        const Node* child = *shown;
        // Where an anchored item stands follows from its frame's layout, which comes first.
        const bool onLayer =
            child->properties->layer == item->properties->layer || child->IsOnVisibleLayer();
        if (onLayer && !child->IsAnchored()) items_.push_back(child);
      }
      if (item->As<Text>()) return item;
    }
  }

  std::vector<Node*>::const_iterator page_;
  std::vector<Node*>::const_iterator end_;
  std::size_t pages_ = 0;
  std::vector<const Node*> items_;
  /// Frames laid out, or found laid out already.
  std::size_t reached_ = 0;
};

}  // namespace

std::function<bool()> TextToLayOutWhileWaiting(const Node& node) {
  if (!node.page || !node.document) return nullptr;
  const std::vector<Node*>& pages = node.document->GetModel().pages;
  const auto page = std::ranges::find(pages, node.page);
  if (page == pages.end()) return nullptr;
  auto frames = std::make_shared<FramesAhead>(page, pages.end());
  return [frames] { return frames->LayOutNext(); };
}

}  // namespace headless
