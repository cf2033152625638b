/*
 * Describes a document's layouts to scripts and works out which layout policy a page takes from
 * its parent pages. Each named layout is summed up by its first page, with flags telling whether
 * the other pages agree with it. When asked to, it follows a page that defers to its parent up the
 * chain of parents, and reports the policy found there.
 */
#include "api/scripting/layout_info.h"

#include <cmath>
#include <span>
#include <unordered_set>

#include "api/scripting/script_ids.h"
#include "shared/page_item_geometry.h"

namespace brod {
namespace {

bool IsSame(TWReal a, TWReal b) { return std::abs(a - b) < kTolerance; }

bool HaveSameSize(const TWRect& a, const TWRect& b) {
  return IsSame(a.Width(), b.Width()) && IsSame(a.Height(), b.Height());
}

// Terms b and c of the transform must be zero within the tolerance, or the page does not count as
// lying under. After that only the mapped rectangle is compared, so the parent's own size may
// differ as long as the transform makes up for it.
bool LiesExactlyUnder(const ParentPageLink& parent, const TWRect& page) {
  if (!IsSame(parent.transform.b, 0) || !IsSame(parent.transform.c, 0)) return false;
  const TWRect mapped = parent.transform.Transform(GetItemBoundsByPreference(parent.page));
  return IsSame(mapped.left, page.left) && IsSame(mapped.top, page.top) &&
         HaveSameSize(mapped, page);
}

ScriptID PolicyEnumerator(PageLayoutPolicy policy) {
  switch (policy) {
    case PageLayoutPolicy::kRecenter:
      return script_enum::kPolicyRecenter;
    case PageLayoutPolicy::kObjectBased:
      return script_enum::kPolicyObjectBased;
    case PageLayoutPolicy::kScale:
      return script_enum::kPolicyScale;
    case PageLayoutPolicy::kGuideBased:
      return script_enum::kPolicyGuideBased;
    case PageLayoutPolicy::kUseParentPage:
      return script_enum::kPolicyUseParentPage;
    default:
      return script_enum::kPolicyOff;
  }
}

// Only a page that defers to its parent is looked up further. With `resolveParentPages` off, its
// policy is reported as it stands, as using the parent page.
PageLayoutPolicy GetPolicy(UIDRef page, bool resolveParentPages) {
  const PageLayoutPolicy own = page.database->GetLayoutPolicy(page);
  const bool inherited = resolveParentPages && own == PageLayoutPolicy::kUseParentPage;
  return inherited ? ResolveParentPagePolicy(page) : own;
}

ScriptList DescribeLayout(const IDocument& document, const DocumentLayout& layout,
                          bool resolveParentPages) {
  // The layout must have at least one page, and its range must lie within the document's pages,
  // since neither `subspan` nor `front` checks this.
  const auto pages = std::span(document.GetPages()).subspan(layout.firstPage, layout.pageCount);
  const TWRect firstBounds = GetItemBoundsByPreference(pages.front());
  const PageLayoutPolicy firstPolicy = GetPolicy(pages.front(), resolveParentPages);

  bool oneSize = true;
  bool onePolicy = true;
  bool someAreOff = false;
  for (const UIDRef page : pages) {
    const PageLayoutPolicy policy = GetPolicy(page, resolveParentPages);
    oneSize = oneSize && HaveSameSize(GetItemBoundsByPreference(page), firstBounds);
    onePolicy = onePolicy && policy == firstPolicy;
    someAreOff = someAreOff || policy == PageLayoutPolicy::kOff;
  }
  // Scripts read these values by position, so their order must not change. Size and policy are
  // those of the first page; the flags after them say whether they hold for all pages.
  return {{layout.name},
          {layout.pageCount},
          {firstBounds.Width()},
          {firstBounds.Height()},
          {oneSize},
          {PolicyEnumerator(firstPolicy)},
          {onePolicy},
          {someAreOff}};
}

}  // namespace

PageLayoutPolicy ResolveParentPagePolicy(UIDRef page) {
  const IDocument& document = *page.database;
  const TWRect bounds = GetItemBoundsByPreference(page);
  // Guards against a ring of parents. If A has parent B and B has parent A, the loop stops at B,
  // because A is already in the set, and B's own policy decides.
  std::unordered_set<UIDRef> visited{page};
  while (const std::optional<ParentPageLink> parent = document.GetParentPage(page)) {
    if (!visited.insert(parent->page).second) break;
    // Each parent is compared with the bounds of the page the search began with, not with those of
    // the page just below it.
    if (!LiesExactlyUnder(*parent, bounds)) return PageLayoutPolicy::kOff;
    page = parent->page;
  }
  const PageLayoutPolicy policy = document.GetLayoutPolicy(page);
  return policy == PageLayoutPolicy::kUseParentPage ? PageLayoutPolicy::kOff : policy;
}

ScriptList DescribeLayouts(const IDocument& document, bool resolveParentPages) {
  ScriptList layouts;
  for (const DocumentLayout& layout : document.GetLayouts()) {
    // Unnamed layouts are skipped, so a position in this list need not match the position in the
    // document.
    if (layout.name.empty()) continue;
    layouts.push_back({DescribeLayout(document, layout, resolveParentPages)});
  }
  return layouts;
}

}  // namespace brod
