/*
 * Decides which link URLs are supported, and turns links to documents and local HTML pages into
 * "navto" URLs that name an article. The check for support goes by the scheme, and the
 * classification of hyperlinks uses it for URL destinations. The rewriting changes the caller's
 * text in place, and a page number can be appended to its result afterwards. The functions share
 * no state: each parses the text it is given.
 */
#include "native/link_urls.h"

#include <algorithm>

#include "shared/file_names.h"

namespace brod {
namespace {

constexpr WideView kArticleScheme = u"navto";
constexpr WideView kNameDelimiters = u"#?:";
constexpr WideView kDocumentExtension = u"lecd";
constexpr WideView kHtmlExtensions[] = {u"html", u"htm", u"xhtml", u"dhtml"};
// These need no check beyond `IsAllowedLinkUri`. The schemes "goto" and "file" have rules of their
// own, and any other is held to those for app links.
constexpr WideView kPlainSchemes[] = {kArticleScheme, u"http",  u"https", u"ftp",
                                      u"rtmp",        u"rtmps", u"rtmpe", u"rtmpt",
                                      u"mailto",      u"tel",   u"sms",   u"itms"};

// Compares by exact case, which is why `IsHtmlFile` lowers the extension first.
template <std::size_t N>
bool IsOneOf(WideView word, const WideView (&words)[N]) {
  return std::ranges::find(words, word) != std::end(words);
}

bool IsUriReference(WideView text) { return URI::Parse(text).has_value(); }

bool IsViewerCommand(const URI& uri) {
  return (uri.authority == u"ApplicationViewState" || uri.authority == u"VellumNavigation") &&
         !uri.path.empty();
}

/// "/vellum/ISSUE" or "/vellum/ISSUE/ARTICLE".
bool IsValidAppLinkPath(WideView path) {
  constexpr WideView kRoot = u"/vellum/";
  constexpr std::size_t kMaxNames = 2;
  if (!path.starts_with(kRoot)) return false;
  // One or two names may follow the root, so "/vellum/a/b" passes and "/vellum/a/b/c" does not. An
  // empty name is refused as well.
  const std::vector<WideString> names = Split(path.substr(kRoot.size()), u'/');
  return !names.empty() && names.size() <= kMaxNames &&
         std::ranges::none_of(names,
                              [](WideView name) { return name.empty() || HasInvalidChars(name); });
}

bool IsValidAppLinkParameter(WideView parameter) {
  const std::size_t equals = parameter.find(u'=');
  if (equals == 0) return true;
  const WideView key = parameter.substr(0, equals);
  const WideView value = equals == WideView::npos ? WideView() : parameter.substr(equals + 1);
  // "appId" and "intent" must have a value, so "appId=" and a bare "appId" both fail, while
  // "other=" passes. A value that is there has to parse as a URI reference, whatever the key.
  return value.empty() ? key != u"appId" && key != u"intent" : IsUriReference(value);
}

/// The rules for a scheme that belongs to some app.
bool IsValidAppLink(const URI& uri) {
  // The rules below hold for the authority "v1" alone; links to other apps pass as they are.
  if (uri.authority != u"v1") return true;
  if (!IsValidAppLinkPath(uri.path)) return false;
  if (uri.query && !std::ranges::all_of(Split(*uri.query, u'&'), IsValidAppLinkParameter)) {
    return false;
  }
  // A question mark in the fragment is refused, so a query written after it, as in
  // "#page?intent=x", fails.
  return !uri.fragment ||
         (IsUriReference(*uri.fragment) && uri.fragment->find(u'?') == WideString::npos);
}

bool IsHtmlFile(const LXFile& file) { return IsOneOf(ToLower(file.Extension()), kHtmlExtensions); }

WideString ContainingFolderName(const LXFile& file) { return file.Parent().Name(); }

/// The name stays as it is, but for the characters that would end it early, as in "Issue #3".
WideString ArticleUrl(WideView name) {
  WideString url = WideString(kArticleScheme) + u"://";
  for (const char16_t character : name) {
    const WideString text(1, character);
    url += kNameDelimiters.find(character) == WideView::npos ? text : EncodeURIComponent(text);
  }
  return url;
}

}  // namespace

bool IsSupportedLinkUrl(WideView url) {
  const WideString trimmed = StripWhiteSpace(url);
  const auto uri = URI::Parse(trimmed);
  if (!uri || !IsAllowedLinkUri(trimmed)) return false;
  // A URL without a scheme is relative and counts as supported.
  if (!uri->scheme || IsOneOf(*uri->scheme, kPlainSchemes)) return true;
  if (uri->scheme == u"goto") return IsViewerCommand(*uri);
  if (uri->scheme == u"file") {
    const auto file = uri->ToFile();
    // Goes by the file's extension and does not ask whether the file exists.
    return file && (IsHostDocumentFile(*file) || IsHtmlFile(*file));
  }
  return IsValidAppLink(*uri);
}

bool IsHostDocumentFile(const LXFile& file) {
  return EqualsIgnoringCase(file.Extension(), kDocumentExtension);
}

// Answers whether `url` is now a "navto" URL. When the answer is false, the text has lost its
// surrounding white space but is otherwise unchanged.
bool ClassifyLinkUrl(WideString& url, WideView articleName) {
  url = StripWhiteSpace(url);
  const auto uri = URI::Parse(url);
  if (!uri) return false;
  // A URL that names an article already is only checked, not rewritten, and `articleName` plays no
  // part.
  if (uri->scheme == kArticleScheme) {
    return uri->authority && (!uri->fragment || IsUriReference(*uri->fragment));
  }

  const auto file = uri->ToFile();
  if (!file) return false;
  WideString article;
  if (IsHostDocumentFile(*file)) {
    article = articleName.empty() ? StripDocumentExtension(file->Name()) : articleName;
  } else if (IsHtmlFile(*file)) {
    article = ContainingFolderName(*file);
  } else {
    return false;
  }
  url = ArticleUrl(article);
  return true;
}

// Page index 2 adds "#2.0", and a URL of another scheme stays as it is. The text is simply
// appended, so `url` must not have a fragment yet.
void AppendNavtoPageFragment(WideString& url, std::int32_t pageIndex) {
  const auto uri = URI::Parse(url);
  // Viewers read a real number here: its fraction is a position on the page.
  if (uri && uri->scheme == kArticleScheme) url += u"#" + IntegerText(pageIndex) + u".0";
}

NativeSubtype ClassifyHyperlinkDestination(const IDocument& document, const Hyperlink& hyperlink) {
  if (const auto* destination = std::get_if<UrlDestination>(&hyperlink.destination)) {
    return IsSupportedLinkUrl(destination->url) ? NativeSubtype::kUrlHyperlink
                                                : NativeSubtype::kNone;
  }
  const auto& [file, pageIndex] = std::get<PageDestination>(hyperlink.destination);
  const bool isOwnPage = 0 <= pageIndex && pageIndex < std::ssize(document.GetPages());
  // A page in another file is accepted without a look at that file's page count. A page of this
  // document has to exist: with 10 pages, indexes 0 to 9 pass. `std::ssize` keeps the comparison
  // signed.
  return file.HasPath() || isOwnPage ? NativeSubtype::kPageHyperlink : NativeSubtype::kNone;
}

}  // namespace brod
