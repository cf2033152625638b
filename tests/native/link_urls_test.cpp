/*
 * Checks which link URLs are let through and how links to files are rewritten as links to
 * articles. Both tests run tables through one function each, and neither needs a document.
 */
#include "native/link_urls.h"

#include "support/host_test.h"

namespace brod {
namespace {

// Spaces around a URL are ignored. A harbour URL is checked closely once it starts with v1: it
// needs a publication, may add one article, and must give appId and intent a value if they appear.
// Other parameters may be blank. A "?" after "#" does not start a query.
TEST(LinkUrls, PassOnlyWhatAViewerCanFollow) {
  constexpr std::pair<WideView, bool> kCases[] = {
      {u"https://example.org/a?b=c#d", true},
      {u"tel:+15550100", true},
      {u"navto://Spring Issue#2", true},
      {u"  https://example.org/ ", true},
      {u"www.example.org", false},
      {u"", false},
      {u"HTMLResources/map/index.html", true},
      {u"HTMLResources/../secret.html", false},
      {u"file:///issues/tides.lecd", true},
      {u"file:///issues/story/INDEX.HTM", true},
      {u"file:///etc/passwd", false},
      {u"goto://ApplicationViewState/library", true},
      {u"goto://VellumNavigation", false},
      {u"goto://Elsewhere/library", false},
      {u"harbour://anything/at/all", true},
      {u"harbour://v1/vellum/May", true},
      {u"harbour://v1/vellum/May/tides?x=1&&bare&=odd#2", true},
      {u"harbour://v1/vellum", false},
      {u"harbour://v1/vellum/May/", false},
      {u"harbour://v1/vellum/May/tides/more", false},
      {u"harbour://v1/vellum/M*y", false},
      {u"harbour://v1/issue/May", false},
      {u"harbour://v1/vellum/May?appId", false},
      {u"harbour://v1/vellum/May?intent=", false},
      {u"harbour://v1/vellum/May?appId=7&other=", true},
      {u"harbour://v1/vellum/May#a?b", false},
  };
  for (const auto& [url, passes] : kCases) {
    EXPECT_EQ(IsSupportedLinkUrl(url), passes) << ToUtf8(url);
  }
}

// An index.html is named after its folder, even when an article name is given. A .lecd file takes
// the given article name, or else its own name without the extension. Escapes are decoded where
// the result allows it: %20 becomes a space, but %23 stays and ":" turns into %3A.
TEST(LinkUrls, FilesBecomeArticles) {
  constexpr struct {
    WideView url, articleName, rewritten;
    bool isArticleLink;
  } kCases[] = {
      {u" navto://tides#2 ", u"own", u"navto://tides#2", true},
      {u"navto:tides", u"", u"navto:tides", false},
      {u"file:///issues/High%20Water.lecd", u"", u"navto://High Water", true},
      {u"file:///issues/No%233: Why%3F.lecd", u"", u"navto://No%233%3A Why%3F", true},
      {u"file:///issues/tides.lecd/", u"own", u"navto://own", true},
      {u"file:///issues/Story/index.html", u"own", u"navto://Story", true},
      {u"file:///issues/notes.txt", u"own", u"file:///issues/notes.txt", false},
      {u" https://example.org/a.lecd", u"own", u"https://example.org/a.lecd", false},
  };
  for (const auto& [given, articleName, rewritten, isArticleLink] : kCases) {
    // The URL is rewritten in place, and trimmed even when it is no article link.
    WideString url(given);
    EXPECT_EQ(ClassifyLinkUrl(url, articleName), isArticleLink) << ToUtf8(given);
    EXPECT_EQ(url, WideString(rewritten));
  }
}

}  // namespace
}  // namespace brod
