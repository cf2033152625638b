/*
 * Checks that RewriteManifestLinks renames article links by the job's map, puts them into one
 * regular form, and finds nothing left to do on a second run. The first test works on links in the
 * index, the second on those of an HTML page beside it, where PageLinksWouldChange must foretell
 * the outcome from the package.
 */
#include "export/publication/link_rewriting.h"

#include "export/publication/publication_test.h"
#include "host/temporary_files.h"
#include "support/packages.h"

namespace brod {
namespace {

using LinkRewritingTest = PublicationTest;
using testing::HasSubstr;

TEST_F(LinkRewritingTest, RebuildsArticleLinksOnce) {
  Map(u"ArticleB", u"stack_7");
  Map(u"K\u00FCste", u"Die Küste");
  // Neither an empty name nor a number can replace an id, so links to these two keep theirs.
  Map(u"empty", u"");
  SetDictInt(job_.settings.contentStackIdMap, u"number", 7);
  // Ids match after decoding and composition, so all three spellings of Küste find one entry. In
  // the third row the doubled slash shrinks to one and the empty fragment goes, while %2F and %23
  // stay encoded.
  const std::pair<std::string, std::string> cases[] = {
      {"navto://ArticleB/3", "navto://stack_7/3"},
      {"navto://ArticleB#2.0", "navto://stack_7#2.0"},
      {"navto://ArticleB//a%2Fb?q=%23#", "navto://stack_7/a%2Fb?q=%23"},
      {"navto://ArticleB?", "navto://stack_7"},
      {"navto://Ku\u0308ste", "navto://Die%20K%C3%BCste"},
      {"navto://K%C3%BCste", "navto://Die%20K%C3%BCste"},
      {"navto://Two Words#a b", "navto://Two%20Words#a%20b"},
      {"navto://100%", "navto://100%25"},
      {"navto:ArticleB", "navto:/ArticleB"},
      {"navto://empty", "navto://empty"},
      {"navto://number", "navto://number"},
      {"NAVTO://ArticleB", "NAVTO://ArticleB"},
      {"https://ArticleB/a b", "https://ArticleB/a b"},
      {" ", " "},
  };
  // The manifest of an unpacked article, in a work folder of the run's own.
  const TemporaryPath work = TemporaryPath::NewFolder(u"Work_");
  const LXFile index = work.Path() / u"Vellum.xml";
  for (const auto& [link, expected] : cases) {
    Write(index, SmallArticle{.overlays = LinkOverlay(link)}.Index());
    // The second pass reads the first one's output and must leave it alone; 100%25, for example,
    // must not grow into 100%2525.
    for (const bool changes : {link != expected, false}) {
      bool changed = false;
      EXPECT_EQ(RewriteManifestLinks(index, job_.settings.contentStackIdMap, &changed), kSuccess);
      EXPECT_EQ(changed, changes) << link;
      EXPECT_THAT(Read(index), HasSubstr("<url>" + expected + "</url>"));
    }
  }
  EXPECT_EQ(RewriteManifestLinks(Write(index, "<"), nullptr), kCannotRewriteLinksErr);
}

TEST_F(LinkRewritingTest, AnHtmlPageChangesOnlyInItsLinks) {
  Map(u"A&B", u"stack_7");
  const std::string page = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml"><body>
  <div class="line"><span> </span><a href="navto://A&amp;B#0">to B</a><a href="https://x/">x</a></div>
</body></html>
)";
  const auto withLink = [&](const std::string& link) {
    std::string text = page;
    // The link as written in the page is 17 characters long, with &amp; counted as five.
    return text.replace(text.find("navto://A&amp;B#0"), 17, link);
  };

  const TemporaryPath work = TemporaryPath::NewFolder(u"Work_");
  const LXFile index = Write(work.Path() / u"Vellum.xml", SmallArticle{}.Index());
  const LXFile package = test::WritePackage(work.Path() / u"a.vellum", {{"asset_P.xhtml", page}});
  // Without a map the link is still put into regular form, its ampersand becoming %26.
  const std::pair<LinkNames, std::string> cases[] = {
      {nullptr, withLink("navto://A%26B#0")},
      {job_.settings.contentStackIdMap, withLink("navto://stack_7#0")}};
  for (const auto& [names, expected] : cases) {
    EXPECT_TRUE(PageLinksWouldChange(package, names));
    // The row before has rewritten the page, so each row starts from a new one.
    const LXFile xhtml = Write(work.Path() / u"asset_P.xhtml", page);
    for (const bool changes : {true, false}) {
      bool changed = false;
      EXPECT_EQ(RewriteManifestLinks(index, names, &changed), kSuccess);
      EXPECT_EQ(changed, changes);
      // Comparing the whole text shows that the document type, the span holding one space and the
      // other link all survive.
      EXPECT_EQ(Read(xhtml), expected);
    }
  }
  const LXFile settled = test::WritePackage(work.Path() / u"b.vellum",
                                            {{"asset_P.xhtml", withLink("navto://stack_7#0")}});
  EXPECT_FALSE(PageLinksWouldChange(settled, job_.settings.contentStackIdMap));
}

}  // namespace
}  // namespace brod
