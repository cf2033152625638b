/*
 * Turns links and actions into addresses: a fragment for a page of this document, a navto address
 * for another document, and an adjusted URL for the rest. An empty result means that there is
 * nowhere to go, and AddEmptyBox then makes no anchor.
 */
#include "headless/html/link_addresses.h"

#include <algorithm>

#include "headless/html/names.h"
#include "host/uri.h"

namespace headless {
namespace {

WideString PageAddress(const HtmlArticle& article, int page) {
  // Takes the page's index, while the id counts from one: index 4 gives "#page-5" if that page is
  // exported.
  return article.pages.contains(page) ? u'#' + PageId(page) : WideString();
}

/// Another document becomes an article of its name.
WideString DocumentAddress(const HtmlArticle& article, WideView path, std::optional<int> page) {
  const LXFile file = article.document.Resolve(path);
  // A path that gives no file and one that leads back to this document are treated alike: only the
  // page counts, and without one there is no address.
  if (!file.HasPath() || file.IsSameAs(article.document.GetFile())) {
    return page ? PageAddress(article, *page) : WideString();
  }
  // The page goes in as its bare index here, without the one that PageId adds, so index 2 ends in
  // "#2".
  return u"navto://" + EncodeURIComponent(file.BaseName()) +
         (page ? u'#' + IntegerText(*page) : WideString());
}

WideString UrlAddress(const HtmlArticle& article, WideView url) {
  WideString address = StripWhiteSpace(url);
  article.extensions.AdjustResourcePath(address);
  return address;
}

/// A reader pages through one layout, and never into the next.
WideString PageInLayoutAddress(const HtmlArticle& article, int ownPage, Action::Kind kind) {
  // Relies on the layouts being in page order, and on one of them holding ownPage. With layouts of
  // pages 0 to 2 and 3 to 6, page 3 falls in the second. Its previous page would be 2, which is
  // before the first, so the address is empty.
  const auto layout = std::ranges::find_if(article.document.GetLayouts(), [&](const auto& some) {
    return ownPage < some.firstPage + some.pageCount;
  });
  const int first = layout->firstPage;
  const int last = first + layout->pageCount - 1;
  if (kind == Action::Kind::kFirstPage) return PageAddress(article, first);
  if (kind == Action::Kind::kLastPage) return PageAddress(article, last);
  const int page = kind == Action::Kind::kNextPage ? ownPage + 1 : ownPage - 1;
  return first <= page && page <= last ? PageAddress(article, page) : WideString();
}

}  // namespace

WideString LinkAddress(const HtmlArticle& article, const Hyperlink& link) {
  return link.page ? DocumentAddress(article, link.document, link.page)
                   : UrlAddress(article, link.url);
}

WideString ActionAddress(const HtmlArticle& article, const Node& source, const Action& action) {
  switch (action.kind) {
    case Action::Kind::kGoToUrl:
      return UrlAddress(article, action.url);
    case Action::Kind::kGoToPage:
      return DocumentAddress(article, {}, action.page);
    case Action::Kind::kOpenFile:
      return DocumentAddress(article, action.file, action.page);
    case Action::Kind::kFirstPage:
    case Action::Kind::kLastPage:
    case Action::Kind::kNextPage:
    case Action::Kind::kPreviousPage:
      // The source must lie on a page, since its index is the starting point.
      return PageInLayoutAddress(article, *source.page->index, action.kind);
    default:
      return {};
  }
}

}  // namespace headless
