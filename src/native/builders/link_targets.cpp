/*
 * Works out the URL that a button or hyperlink leads to. File URLs are first rewritten as links to
 * articles where that applies, and only then is a page fragment appended. Pages of the record's
 * own document are converted to their place among the exported pages, while pages of another
 * document keep their own index. Most lookups check the page against the document and report an
 * error, but the page buttons clamp to the article instead.
 */
#include "native/builders/link_targets.h"

#include <algorithm>
#include <numeric>

#include "native/link_urls.h"
#include "native/linked_document.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"

namespace brod {
namespace {

/// What the article viewers call the article that a link is in.
constexpr WideView kCurrentArticle = u"relative/current";

/// A link to the record's own document leads to its article, and any other to the article that is
/// called after the file.
bool LinkToArticle(const NTXOverlayParams& record, WideString& url) {
  // White space is stripped only for this comparison; `url` itself goes on to ClassifyLinkUrl,
  // which may rewrite it. A URL that is no file never counts as the own document.
  const auto file = URIToFile(StripWhiteSpace(url));
  const bool isOwn = file && file->IsSameAs(record.item.database->GetFile());
  return ClassifyLinkUrl(url, isOwn ? WideView(record.context.documentBaseName) : WideView());
}

/// The pages of the article: those that the export draws of the record's document.
std::vector<std::int32_t> ArticlePages(const NTXOverlayParams& record) {
  // An empty list stands for the whole document: with three pages the result is 0, 1, 2.
  if (!record.context.exportedPages.empty()) return record.context.exportedPages;
  std::vector<std::int32_t> all(record.item.database->GetPages().size());
  std::iota(all.begin(), all.end(), 0);
  return all;
}

/// Where the document's page at `pageIndex` is in the article. A page that the article leaves out
/// counts as the next one that it has.
std::int32_t ArticlePlace(const std::vector<std::int32_t>& pages, std::int32_t pageIndex) {
  // With pages {0, 2, 5}, index 2 gives place 1 and the missing index 3 gives place 2. Index 7
  // gives 3, one past the end, so callers have to limit the result. The search relies on `pages`
  // being in ascending order.
  return static_cast<std::int32_t>(std::ranges::lower_bound(pages, pageIndex) - pages.begin());
}

std::int32_t LastPlace(const std::vector<std::int32_t>& pages) {
  // Stays at 0 for an empty list, since `std::clamp` must not get an upper limit below its lower
  // one.
  return std::max(static_cast<std::int32_t>(pages.size()) - 1, 0);
}

ErrorCode AppendDestinationPageFragment(WideString& url, const IDocument& document,
                                        std::int32_t pageIndex) {
  if (pageIndex < 0 || pageIndex >= std::ssize(document.GetPages())) return kCannotBuildOverlayErr;
  AppendNavtoPageFragment(url, pageIndex);
  return kSuccess;
}

/// Page indices of another document are its own; this one's count in the article.
ErrorCode AppendOwnPageFragment(WideString& url, const NTXOverlayParams& record,
                                std::int32_t pageIndex) {
  const IDocument& document = *record.item.database;
  if (pageIndex < 0 || pageIndex >= std::ssize(document.GetPages())) return kCannotBuildOverlayErr;
  const std::vector<std::int32_t> pages = ArticlePages(record);
  // If the article has pages {0, 2} of a longer document, index 5 gives place 2, which is past the
  // end and is brought back to 1.
  AppendNavtoPageFragment(url, std::min(ArticlePlace(pages, pageIndex), LastPlace(pages)));
  return kSuccess;
}

std::int32_t TargetPageOf(const NTXOverlayParams& record, const Behavior& behavior) {
  const std::vector<std::int32_t> pages = ArticlePages(record);
  const std::int32_t lastPage = LastPlace(pages);
  const std::int32_t place = ArticlePlace(pages, behavior.pageIndex);
  // With pages {0, 2, 5} and a behavior on page 2, the place is 1, the previous page 0 and the
  // next page 2. Clamping keeps a step from leaving the article at either end, and kinds not
  // listed here lead to the first page.
  switch (behavior.kind) {
    case BehaviorKind::kGoToPage:
      return std::clamp(place, 0, lastPage);
    case BehaviorKind::kPreviousPage:
      return std::clamp(place - 1, 0, lastPage);
    case BehaviorKind::kNextPage:
      return std::clamp(place + 1, 0, lastPage);
    case BehaviorKind::kLastPage:
      return lastPage;
    default:
      return 0;
  }
}

WideString GetPageButtonUrl(const NTXOverlayParams& record, const Behavior& behavior) {
  const IDocument& document = *record.item.database;
  // A document that has no file yet gets a file URL made up from its name, so that the link can be
  // classified like any other.
  WideString url = document.GetFile().HasPath()
                       ? FileToURI(document.GetFile())
                       : u"file://" + StripDocumentExtension(document.GetName()) + u".lecd";
  // From kArticleFormatVersion on, the link names the current article in relative form; earlier
  // formats get the document's base name.
  ClassifyLinkUrl(url, record.context.formatVersion >= kArticleFormatVersion
                           ? kCurrentArticle
                           : WideView(record.context.documentBaseName));
  AppendNavtoPageFragment(url, TargetPageOf(record, behavior));
  return url;
}

ErrorCode GetFileButtonUrl(const NTXOverlayParams& record, const Behavior& behavior,
                           WideString& url) {
  url = FileToURI(behavior.file);
  LinkToArticle(record, url);
  if (!behavior.pageInFile) return kSuccess;
  const LinkedDocument linked(behavior.file);
  // A document that cannot be opened does not fail the button: the link then leads to the file
  // without a page. `linked` has to outlive the use of the pointer that it returns.
  return linked.Get() ? AppendDestinationPageFragment(url, *linked.Get(), *behavior.pageInFile)
                      : kSuccess;
}

bool IsAllowedWithFragment(WideView url) {
  const auto uri = URI::Parse(url);
  // A fragment, if there is one, has to parse as a URI too.
  return uri && IsAllowedLinkUri(url) && (!uri->fragment || URI::Parse(*uri->fragment));
}

ErrorCode GetPageUrl(const NTXOverlayParams& record, const IDocument* document,
                     std::int32_t pageIndex, WideString& url) {
  if (pageIndex < 0) return kInvalidLinkDestinationErr;
  if (!document || !document->GetFile().HasPath()) return kCannotBuildOverlayErr;
  url = FileToURI(document->GetFile());
  LinkToArticle(record, url);
  // Comparing the pointers decides how the page is counted: a place in the article for the
  // record's own document, the plain index for any other.
  return document == record.item.database
             ? AppendOwnPageFragment(url, record, pageIndex)
             : AppendDestinationPageFragment(url, *document, pageIndex);
}

}  // namespace

ErrorCode GetButtonLinkUrl(const NTXOverlayParams& record, const Behavior& behavior,
                           WideString& url) {
  // Only this kind can fail, when its page is outside the linked document; the others below always
  // succeed.
  if (behavior.kind == BehaviorKind::kOpenFile) return GetFileButtonUrl(record, behavior, url);
  if (behavior.kind == BehaviorKind::kGoToUrl) {
    url = behavior.url;
    LinkToArticle(record, url);
  } else {
    url = GetPageButtonUrl(record, behavior);
  }
  return kSuccess;
}

ErrorCode GetHyperlinkUrl(const NTXOverlayParams& record, const Hyperlink& hyperlink,
                          WideString& url) {
  if (const auto* destination = std::get_if<UrlDestination>(&hyperlink.destination)) {
    url = destination->url;
    // A URL that is no article link still passes if it is allowed as it stands.
    const bool isSound = LinkToArticle(record, url) || IsAllowedWithFragment(url);
    return isSound ? kSuccess : kCannotBuildOverlayErr;
  }
  const auto& [file, pageIndex] = std::get<PageDestination>(hyperlink.destination);
  // A destination without a file means a page of the record's own document.
  if (!file.HasPath()) return GetPageUrl(record, record.item.database, pageIndex, url);
  const LinkedDocument linked(file);
  // If the file could not be opened, the null document makes GetPageUrl return an error. `linked`
  // has to stay alive during the call.
  return GetPageUrl(record, linked.Get(), pageIndex, url);
}

}  // namespace brod
