/*
 * Covers the copying of an article package: a copy is byte for byte the same when nothing needs to
 * change, and is packed again when a link or the media type does. The packages of the later tests
 * come from the zip tool through Shell, and EntriesOf reads their directories so that entries can
 * be compared before and after. In each test the article itself must keep its bytes.
 */
#include "export/publication/article_copies.h"

#include "export/publication/publication_test.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/temporary_files.h"
#include "host/zip_directory.h"

namespace brod {
namespace {

using ArticleCopiesTest = PublicationTest;
using testing::HasSubstr;

TEST_F(ArticleCopiesTest, RepacksACopyOnlyWhenALinkChangesAndLeavesTheArticleAlone) {
  const LXFile file = Add(
      {.overlays =
           "<overlay><data><children>" + LinkOverlay("navto://b") + "</children></data></overlay>",
       .files = {
           {"META-INF/encryption.xml", "keys"}, {"META-INF/other.xml", ""}, {"A/é.otf", "font"}}});
  const std::string before = Read(file);
  const LXFile copy = Path(u"copy.vellum");
  EXPECT_EQ(RewriteArticlePackage(file, copy, nullptr), kSuccess);
  EXPECT_EQ(Read(copy), before);
  // With nothing to change, naming the article as its own target succeeds; the same call is
  // refused below once the map renames a link.
  EXPECT_EQ(RewriteArticlePackage(file, file, nullptr), kSuccess);

  // The article links to b, so from here on the same call has a link to change and must pack the
  // copy again.
  Map(u"b", u"c");
  EXPECT_EQ(RewriteArticlePackage(file, copy, job_.settings.contentStackIdMap), kSuccess);
  const test::PackageItems items = test::ReadPackage(copy);
  // ElementsAre checks the order too. Packing again drops META-INF/other.xml but keeps
  // META-INF/encryption.xml, and the name with an accent survives.
  EXPECT_THAT(test::PathsOf(items),
              testing::ElementsAre("Vellum.xml", "META-INF/encryption.xml", "A/é.otf"));
  EXPECT_THAT(test::ItemOf(items, "Vellum.xml"), HasSubstr("navto://c"));

  // Onto itself, through any name, the article would lose its links' names.
  const LXFile hardLink = Path(u"in/other.vellum");
  // A hard link has a path of its own but shares the article's data, so comparing paths would not
  // reveal that the target is the input.
  ASSERT_EQ(Shell("ln in/0.vellum in/other.vellum").status, 0);
  for (const LXFile& target : {file, hardLink}) {
    EXPECT_EQ(RewriteArticlePackage(file, target, job_.settings.contentStackIdMap), kOutputIsInput);
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kOutputIsInput)),
                testing::StartsWith(ToUtf8(file.Path())));
  }
  EXPECT_EQ(Read(file), before);
  // A refused rewrite leaves no partial output beside the article and nothing in the temporary
  // folder.
  EXPECT_THAT(FilesBelow(Path(u"in")), testing::ElementsAre("0.vellum", "other.vellum"));
  EXPECT_THAT(host::Files().List(TemporaryFolder()).value(), testing::IsEmpty());
}

// Gives an empty list when the package can't be opened or its directory can't be read, so callers
// assert the size before they index into the result.
std::vector<ZipDirectoryEntry> EntriesOf(const LXFile& package) {
  const auto stream = host::Files().OpenRead(package);
  const auto directory = stream ? ReadZipDirectory(*stream) : std::nullopt;
  return directory ? directory->entries : std::vector<ZipDirectoryEntry>();
}

// Sound and movies are stored, so that a viewer can play them from the package. Another ZIP writer
// made this one, with its own order and its files' own times.
TEST_F(ArticleCopiesTest, ARepackedArticleKeepsEachEntrysCompressionOrderAndTime) {
  Write(u"art/Vellum.xml", SmallArticle{.overlays = LinkOverlay("navto://b")}.Index());
  Write(u"art/mimetype", "application/vnd.orvex.vellum+zip");
  // Runs of one letter compress very well, so a deflated entry and a stored one differ clearly in
  // method and size.
  Write(u"art/OverlayResources/tide.mp3", std::string(5000, 't'));
  Write(u"art/StackResources/v.png", std::string(5000, 'p'));
  Write(u"art/StackResources/page.css", std::string(5000, 'c'));
  // Each zip call appends, so the order is mimetype, page.css, tide.mp3, v.png, Vellum.xml. The
  // calls with -0 store their entries and the others may deflate. The seconds are even because
  // ZIP's DOS times count in steps of two.
  ASSERT_EQ(Shell("cd art && touch -d '2011-04-05 06:07:08' OverlayResources/tide.mp3 && "
                  "touch -d '2012-01-02 03:04:06' StackResources/* mimetype && "
                  "zip -qX0 ../a.vellum mimetype && zip -qX ../a.vellum StackResources/page.css && "
                  "zip -qX0 ../a.vellum OverlayResources/tide.mp3 StackResources/v.png && "
                  "zip -qX ../a.vellum Vellum.xml")
                .status,
            0);
  const LXFile file = Path(u"a.vellum");
  const std::string original = Read(file);
  const std::vector<ZipDirectoryEntry> before = EntriesOf(file);
  ASSERT_EQ(before.size(), 5U);

  Map(u"b", u"c");
  const LXFile copy = Path(u"b.vellum");
  ASSERT_EQ(RewriteArticlePackage(file, copy, job_.settings.contentStackIdMap), kSuccess);
  const std::vector<ZipDirectoryEntry> after = EntriesOf(copy);
  ASSERT_EQ(after.size(), before.size());
  // Entries are compared by position, so a changed order shows up as a wrong name.
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].name, before[i].name);
    EXPECT_EQ(after[i].method, before[i].method) << after[i].name;
    // Only the index has changed.
    if (after[i].name == "Vellum.xml") continue;
    EXPECT_EQ(after[i].dosDate, before[i].dosDate) << after[i].name;
    EXPECT_EQ(after[i].dosTime, before[i].dosTime) << after[i].name;
  }
  // The entry at index 2 is tide.mp3, the one file given a time in 2011. This reads the kept DOS
  // fields back as a calendar time.
  EXPECT_EQ(ZipEntryTime(after[2]), LXTime::FromCalendar({2011, 4, 5, 6, 7, 8}));
  EXPECT_THAT(test::ItemOf(test::ReadPackage(copy), "Vellum.xml"), HasSubstr("navto://c"));
  EXPECT_EQ(Shell("unzip -tq b.vellum").status, 0);
  EXPECT_EQ(Read(file), original);
}

// A viewer finds the media type only first and stored. The copy of an article that lacks it is
// packed again, as one with a changed link is.
TEST_F(ArticleCopiesTest, AnArticleWithoutItsMediaTypeFirstIsPackedAgain) {
  Write(u"art/Vellum.xml", SmallArticle{}.Index());
  Write(u"art/v.png", "portrait");
  ASSERT_EQ(Shell("cd art && touch -d '2012-01-02 03:04:06' v.png").status, 0);
  // The flag says whether the copy must be packed again. In turn the media type is right, absent,
  // wrong in content, and stored but second after Vellum.xml.
  const std::pair<std::string, bool> cases[] = {
      {"printf application/vnd.orvex.vellum+zip > mimetype && zip -qX0 ../a.vellum mimetype && "
       "zip -qX ../a.vellum Vellum.xml v.png",
       false},
      {"zip -qX ../a.vellum Vellum.xml v.png", true},
      {"printf application/zip > mimetype && zip -qX0 ../a.vellum mimetype && "
       "zip -qX ../a.vellum Vellum.xml v.png",
       true},
      {"printf application/vnd.orvex.vellum+zip > mimetype && zip -qX ../a.vellum Vellum.xml && "
       "zip -qX0 ../a.vellum mimetype v.png",
       true},
  };
  const LXFile file = Path(u"a.vellum");
  const LXFile copy = Path(u"b.vellum");
  for (const auto& [zip, repacked] : cases) {
    // zip would add to an archive that is already there, and a mimetype file left from the row
    // before could be mistaken for this row's.
    ASSERT_EQ(Shell("rm -f a.vellum art/mimetype && cd art && " + zip).status, 0) << zip;
    const std::string original = Read(file);
    EXPECT_EQ(BeginsWithMediaType(file), !repacked) << zip;
    // Without a map no link is renamed, so a difference between copy and article comes from the
    // media type.
    ASSERT_EQ(RewriteArticlePackage(file, copy, nullptr), kSuccess);
    EXPECT_EQ(Read(copy) != original, repacked) << zip;
    EXPECT_TRUE(BeginsWithMediaType(copy)) << zip;
    const std::vector<ZipDirectoryEntry> entries = EntriesOf(copy);
    // The count is three even for the row whose archive began with two entries, because the copy
    // gains a mimetype. The picture stays last and keeps its time.
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[2].name, "v.png");
    EXPECT_EQ(ZipEntryTime(entries[2]), LXTime::FromCalendar({2012, 1, 2, 3, 4, 6}));
    EXPECT_EQ(Shell("unzip -tq b.vellum").status, 0);
    // Whether an article may be its own target depends on the need to repack: it succeeds for the
    // first row and is refused for the others. Either way its bytes stay as they were.
    EXPECT_EQ(RewriteArticlePackage(file, file, nullptr), repacked ? kOutputIsInput : kSuccess);
    EXPECT_EQ(Read(file), original);
  }
}

}  // namespace
}  // namespace brod
