/*
 * Builds small publications from generated articles and reads the results back from disk. A test
 * fills the inherited job_, runs a packed build to output_ or a folder build to the folder of
 * manifest_, and compares paths, bytes and error codes. Since output_ holds a file before a test
 * body starts, a failed build can be shown to leave it alone. The order of calls counts: an
 * article's file is by default named after the number of articles already in the job, and a later
 * packed build replaces what an earlier one wrote to output_.
 */
#include "export/publication/publication_builder.h"

#include <regex>

#include "export/package/checksum.h"
#include "export/publication/publication_test.h"
#include "host/error_utils.h"
#include "host/file_system.h"

namespace brod {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// The two packed builds share a signature, so a test can run both over one job; the folder build
// takes a manifest and a folder and is called apart. The order counts where a test reads output_
// after the loop: the unpacked form is built last, so articles are then found at paths such as
// a/Vellum.xml.
constexpr ErrorCode (*kPackageBuilds[])(VellumJob&, const LXFile&) = {
    BuildVellumJobPackage, BuildVellumJobDirectoryPackage};

// Drops white space between the end of a tag and the next tag or the end of the text, so that
// expected XML can be written without indentation. A closing bracket, a line break, two spaces and
// an opening bracket become just the two brackets. Text that starts right after a tag keeps its
// spaces, as the pattern needs white space directly after the bracket.
std::string WithoutLayout(const std::string& xml) {
  return std::regex_replace(xml, std::regex(">\\s+(<|$)"), ">$1");
}

class PublicationBuilderTest : public PublicationTest {
 protected:
  // Article a links to the name "next", which the map leads to b, so a build has to rewrite that
  // link in a copy of a. Article b has no link and can go in as it is.
  void AddTwoArticlesAndAFolder() {
    // Add numbers files by the articles in the job, so an emptied list makes these two in/0.vellum
    // and in/1.vellum, whatever the job held before.
    job_.articles.clear();
    // Two steps up from in/Extras/x/y.txt is in/Extras, the folder that the job takes.
    job_.extraFolders = {Write(u"in/Extras/x/y.txt", "extra").Parent().Parent()};
    Map(u"next", u"b");
    Add({.id = "a", .overlays = LinkOverlay("navto://next")});
    Add({.id = "b", .files = {{"META-INF/encryption.xml", "keys"}}});
  }

  /// The items of a package that `items` holds.
  test::PackageItems InnerPackage(const test::PackageItems& items, const std::string& path) {
    // ReadPackage reads from a file, so the inner bytes are written out first. Each call writes
    // over the inner.vellum of the call before.
    return test::ReadPackage(Write(u"inner.vellum", test::ItemOf(items, path)));
  }

  ErrorCode BuildFolder() { return BuildVellumJobDirectory(job_, manifest_, manifest_.Parent()); }

  // Checks after a failure that the old output has its bytes, that no draft or stray file lies
  // beside it, and that the temporary folder is empty. A test that adds files to out/ itself can't
  // use this.
  void ExpectEarlierOutputAlone() {
    EXPECT_EQ(Read(output_), "earlier");
    EXPECT_THAT(FilesBelow(output_.Parent()), ElementsAre("issue.vellum"));
    EXPECT_THAT(host::Files().List(TemporaryFolder()).value(), IsEmpty());
  }

  // Written while the fixture is constructed, so a test starts with an output already in place.
  const LXFile output_ = Write(u"out/issue.vellum", "earlier");
  const LXFile manifest_ = Path(u"folder/Vellum.xml");
};

TEST_F(PublicationBuilderTest, PacksTheArticlesAsTheyAreOrUnpacked) {
  AddTwoArticlesAndAFolder();
  const LXFile first = job_.articles[0].packageFile;
  // Taken before the first build, to show that the link is rewritten in a copy and not in the
  // user's article.
  const std::string original = Read(first);

  ASSERT_EQ(BuildVellumJobDirectoryPackage(job_, output_), kSuccess);
  test::PackageItems items = test::ReadPackage(output_);
  // ElementsAre fixes the order of the paths too. Unpacked articles get a folder named by their
  // ID, while the packed form below names the inner packages after the articles' files.
  EXPECT_THAT(test::PathsOf(items),
              ElementsAre("Vellum.xml", "Extras/x/y.txt", "Vellum.plist", "a/Vellum.xml", "a/h.jpg",
                          "a/v.png", "b/META-INF/encryption.xml", "b/Vellum.xml", "cover_h.jpg",
                          "cover_v.png"));
  EXPECT_THAT(test::ItemOf(items, "a/Vellum.xml"), HasSubstr("navto://b"));
  EXPECT_EQ(Read(first), original);

  ASSERT_EQ(BuildVellumJobPackage(job_, output_), kSuccess);
  items = test::ReadPackage(output_);
  EXPECT_THAT(test::PathsOf(items),
              ElementsAre("Vellum.xml", "0.vellum", "1.vellum", "Extras/x/y.txt", "Vellum.plist",
                          "cover_h.jpg", "cover_v.png"));
  // Article b replaces the default files and has no v.png, so the covers can only come from a, the
  // first article.
  EXPECT_EQ(test::ItemOf(items, "cover_v.png"), "portrait");
  EXPECT_THAT(test::ItemOf(InnerPackage(items, "0.vellum"), "Vellum.xml"), HasSubstr("navto://b"));
  // Nothing in b has to change, so its package is expected byte for byte.
  EXPECT_EQ(test::ItemOf(items, "1.vellum"), Read(job_.articles[1].packageFile));
  EXPECT_EQ(Read(first), original);
  // The folder build does list Extras in its property list, where Extras.zip is a file of its own.
  EXPECT_THAT(test::ItemOf(items, "Vellum.plist"), Not(HasSubstr("Extras")));
}

TEST_F(PublicationBuilderTest, ALinkNamesItsArticleAsTheArticleStoresItsID) {
  // The link is written composed, and the ID decomposed; a name map may give either.
  const std::string decomposed = "Cafe\u0301";
  Map(u"menu", u"Caf\u00E9");
  // Both links must end at the second article. The first spells the ID with one composed character
  // and has a fragment, which has to survive; the second goes through the map, whose entry is
  // composed as well. The result spells the ID as stored: "Cafe" and then U+0301, whose UTF-8
  // bytes CC 81 are percent-encoded.
  Add({.id = "a", .overlays = LinkOverlay("navto://Caf\u00E9#2.0") + LinkOverlay("navto://menu")});
  Add({.id = decomposed});
  // Takes the index text, so the same two expectations serve the unpacked article and the inner
  // package.
  const auto expectLinks = [](const std::string& index) {
    EXPECT_THAT(index, AllOf(HasSubstr("<url>navto://Cafe%CC%81#2.0</url>"),
                             HasSubstr("<url>navto://Cafe%CC%81</url>")));
  };
  ASSERT_EQ(BuildVellumJobDirectoryPackage(job_, output_), kSuccess);
  expectLinks(test::ItemOf(test::ReadPackage(output_), "a/Vellum.xml"));
  ASSERT_EQ(BuildVellumJobPackage(job_, output_), kSuccess);
  expectLinks(test::ItemOf(InnerPackage(test::ReadPackage(output_), "0.vellum"), "Vellum.xml"));
}

TEST_F(PublicationBuilderTest, DescribesAFolderInItsManifestAndPropertyList) {
  AddTwoArticlesAndAFolder();
  // The ampersand and the brackets have to come out escaped in the manifest.
  metadata_.SetDescription(u"Salt & <sand>");
  metadata_.SetValue(metadata_key::kDate, u"2024-03-01T10:20:30Z");
  job_.settings.orientation = OrientationCode::kPortrait;
  job_.settings.bindingDirection = BindingDirection::kRight;
  // Given with the small side first. The manifest is still expected to call 1024 the wide
  // dimension and 768 the narrow one, so the larger side decides and not the order in the pair.
  job_.settings.targetDimensions = {{768, 1024}};
  const std::string original = Read(job_.articles[0].packageFile);
  ASSERT_EQ(BuildFolder(), kSuccess);
  EXPECT_EQ(Read(job_.articles[0].packageFile), original);
  EXPECT_THAT(test::ItemOf(test::ReadPackage(Path(u"folder/0.vellum")), "Vellum.xml"),
              HasSubstr("navto://b"));

  // The packed articles, the zipped extra folder and the build's own record lie side by side here,
  // and the paths within Extras.zip start below Extras.
  EXPECT_THAT(FilesBelow(Path(u"folder")),
              ElementsAre("0.vellum", "1.vellum", "Extras.zip", "META-INF/.broadsheet-written",
                          "Vellum.plist", "Vellum.xml", "cover_h.jpg", "cover_v.png"));
  EXPECT_THAT(test::PathsOf(test::ReadPackage(Path(u"folder/Extras.zip"))), ElementsAre("x/y.txt"));
  // EndsWith leaves open what comes before the root element. The id joins title and number with an
  // underscore and drops the slash: "Spring/Summer" and "12" give SpringSummer_12.
  EXPECT_THAT(
      WithoutLayout(Read(manifest_)),
      EndsWith(R"(<vellum version="2.4.0" targetViewer="32.0.0" date="2024-03-01T10:20:30Z" )"
               R"(orientation="portrait" bindingDirection="right" id="SpringSummer_12"><metadata>)"
               R"(<description>Salt &amp; &lt;sand&gt;</description><magazineTitle>Spring/Summer)"
               R"(</magazineTitle><vellumNumber>12</vellumNumber></metadata><targetDimensions>)"
               R"(<targetDimension wideDimension="1024" narrowDimension="768"/></targetDimensions>)"
               R"(<contentStacks><contentStack id="a" subvellum="0.vellum"/>)"
               R"(<contentStack id="b" subvellum="1.vellum"/></contentStacks></vellum>)"));

  const std::string plist = WithoutLayout(Read(Path(u"folder/Vellum.plist")));
  std::uint64_t total = 0;
  // These four files make up the total that ends the property list, and each must appear with its
  // hexadecimal checksum. The covers and the property list itself don't count towards it.
  for (const WideView name : {u"Vellum.xml", u"0.vellum", u"1.vellum", u"Extras.zip"}) {
    const LXFile part = Path(u"folder") / name;
    total += *part.Size();
    EXPECT_THAT(plist, HasSubstr(ToUtf8(*ComputeFileChecksum(part, DigestText::kHex))));
  }
  // The date has a space here where the manifest has a "T".
  EXPECT_THAT(
      plist,
      AllOf(
          HasSubstr("<key>uncompressedSize</key><integer>37</integer><key>id</key><string>Extras<"),
          HasSubstr("<key>publicationDate</key><string>2024-03-01 10:20:30Z<"),
          HasSubstr(fmt::format("<integer>{}</integer></dict></array></plist>", total))));
}

TEST_F(PublicationBuilderTest, GivesEachBadArticleItsCode) {
  const LXFile file = Add({});
  // Kept in memory because the helpers below write over the article's file while the table of
  // cases is being built.
  const std::string sound = Read(file);
  // Writes the variant to the article's own file and returns its bytes. The file stays changed,
  // which the last check of this test uses.
  const auto with = [&](const SmallArticle& article) { return Read(article.WriteTo(file)); };
  // Overwrites one byte and keeps the length, so the offsets recorded in the ZIP stay right and
  // only that byte is wrong.
  const auto patched = [&](std::size_t at, char byte) {
    return std::string(sound).replace(at, 1, 1, byte);
  };
  // Another writer's entry, whose name a reader that takes "\\" for a separator would resolve.
  const auto appended = [&](const std::string& name) {
    Write(file, sound);
    const auto added = Shell(
        "python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], \"a\")"
        ".writestr(sys.argv[2], \"x\")' in/0.vellum '" +
        name + "'");
    EXPECT_EQ(added.status, 0) << added.err;
    return Read(file);
  };
  // Changes the flags in the first central directory header only; the entry's local header keeps
  // its own. The flags are the two bytes at offset 8, low byte first, so 0x08 at offset 9 is bit
  // 11, which marks names as UTF-8.
  const auto flagged = [&] {
    constexpr std::size_t kHighFlagByte = 9;
    return patched(sound.find("PK\1\2") + kHighFlagByte, '\x08');
  };
  // Half a file has lost the directory at a ZIP's end. Packages are written uncompressed, so
  // "2.4.0" and "portrait" can be found in the bytes: the first patch makes the index say 3.4.0,
  // the second leaves the item's data at odds with its checksum. With no files at all, the index
  // names pictures that the package lacks. The IDs "." and ".." can't serve as folder names for
  // unpacked articles, and a blank ID counts as empty.
  const std::pair<std::string, ErrorCode> cases[] = {
      {sound.substr(0, sound.size() / 2), kCannotOpenArticleErr},
      {patched(sound.find("2.4.0"), '3'), kInvalidArticleIndexErr},
      {patched(sound.rfind("portrait"), 'P'), kPackageItemError},
      {with({.files = {{"v.png", ""}, {"h.jpg", ""}, {"../../escaped", ""}}}), kPackageItemError},
      {with({.files = {{"v.png", ""}, {"h.jpg", ""}, {Path(u"out/escaped").Native(), ""}}}),
       kPackageItemError},
      {with({.files = {}}), kPackageItemError},
      {appended("..\\..\\escaped.txt"), kPackageItemError},
      {appended("StackResources\\bs.txt"), kPackageItemError},
      {with({.id = ".."}), kIllegalContentStackIDErr},
      {with({.id = "."}), kIllegalContentStackIDErr},
      {with({.id = ""}), kEmptyArticleIDErr},
      {with({.id = " "}), kEmptyArticleIDErr},
      {flagged(), kCannotWritePropertyListErr},
  };
  // The three builds must agree on the code, so a job that fails in one form can't slip through in
  // another.
  for (const auto& [bytes, code] : cases) {
    // Needed for each case, since the helpers left the file with the bytes of the last variant
    // they made.
    Write(file, bytes);
    for (const auto build : kPackageBuilds) EXPECT_EQ(build(job_, output_), code);
    EXPECT_EQ(BuildFolder(), code);
    ExpectEarlierOutputAlone();
    // From a folder directly inside the temporary folder, "../../escaped" leads beside the
    // temporary folder, where the check above doesn't look.
    EXPECT_FALSE((TemporaryFolder().Parent() / u"escaped").Exists());
  }

  // Only unpacked does an article's folder meet the publication's own files.
  with({.id = "Vellum.xml"});
  EXPECT_EQ(BuildVellumJobDirectoryPackage(job_, output_), kCannotCreateWorkFolderErr);
  ExpectEarlierOutputAlone();
}

// The first article is sound throughout, so an error text that begins with the second one's path
// shows that the build names the article it failed on and not just the first.
TEST_F(PublicationBuilderTest, NamesTheArticleThatFails) {
  Add({.id = "a"});
  const LXFile second = Add({.id = "b"});
  const std::string sound = Read(second);
  // The second case gives the article the ID "A" beside the first one's "a": IDs that differ only
  // in case count as duplicates. Its WriteTo changes the file, so the loop writes the bytes of
  // each case again.
  const std::pair<std::string, ErrorCode> cases[] = {
      {sound.substr(0, sound.size() / 2), kCannotOpenArticleErr},
      {Read(SmallArticle{.id = "A"}.WriteTo(second)), kDuplicateContentStackIDErr},
      {std::string(sound).replace(sound.rfind("portrait"), 1, "P"), kPackageItemError},
  };
  for (const auto& [bytes, code] : cases) {
    Write(second, bytes);
    EXPECT_EQ(BuildVellumJobPackage(job_, output_), code);
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(code)), StartsWith(second.Native() + ": "));
    ExpectEarlierOutputAlone();
  }
}

TEST_F(PublicationBuilderTest, TakesArticlesThatOtherZipWritersMade) {
  AddTwoArticlesAndAFolder();
  Add({.id = "c"});
  // The shell steps below first delete in/0.vellum, as zip would otherwise update the old archive,
  // and name mimetype before the rest so that it stays the first entry. The long comment on
  // in/2.vellum moves the ZIP's end record 65535 bytes away from the end of the file, so a reader
  // has to search back that far.
  Write(u"rewrite.py", test::kZip64Rewriter);
  // With ZIP64 sizes from Info-ZIP; with ZIP64 offsets and end record from Python; with the
  // longest comment that ZIP allows.
  const auto rewritten = Shell(
      "mkdir a && cd a && unzip -q ../in/0.vellum && rm ../in/0.vellum && "
      "zip -q -X -D -fz -r ../in/0.vellum mimetype . && cd .. && "
      "python3 rewrite.py in/1.vellum b.vellum && mv b.vellum in/1.vellum && "
      "python3 -c 'import zipfile; zipfile.ZipFile(\"in/2.vellum\", \"a\").comment = 65535 * "
      "b\"c\"'");
  ASSERT_EQ(rewritten.status, 0) << rewritten.err;

  // After this loop output_ holds the unpacked form, which the paths below rely on.
  for (const auto build : kPackageBuilds) ASSERT_EQ(build(job_, output_), kSuccess);
  ASSERT_EQ(BuildFolder(), kSuccess);
  const test::PackageItems items = test::ReadPackage(output_);
  EXPECT_THAT(test::ItemOf(items, "a/Vellum.xml"), HasSubstr("navto://b"));
  EXPECT_EQ(test::ItemOf(items, "b/META-INF/encryption.xml"), "keys");
  EXPECT_EQ(Read(manifest_.Parent() / u"cover_v.png"), "portrait");
}

TEST_F(PublicationBuilderTest, OverwritesNoFileWithAnotherOfItsName) {
  Write(manifest_, "earlier");
  // This article already lies in the output folder, and the next one has the same file name
  // elsewhere. Articles keep their file names in a publication, so the two would need the same
  // place.
  const std::string inPlace = Read(Add({.id = "a"}, u"folder/same.vellum"));
  Add({.id = "b"}, u"in/same.vellum");
  EXPECT_EQ(BuildFolder(), kCannotCopyArticleErr);
  EXPECT_EQ(BuildVellumJobPackage(job_, output_), kCannotCopyArticleErr);
  // The clash is found before the manifest is touched.
  EXPECT_EQ(Read(manifest_), "earlier");

  // Leaves only the article that is in the folder, so that the manifest is the one thing in the
  // way.
  job_.articles.pop_back();
  // No build wrote the manifest that is there.
  EXPECT_EQ(BuildFolder(), kOutputFolderFileTakenErr);
  EXPECT_EQ(Read(manifest_), "earlier");
  ASSERT_TRUE(host::Files().Remove(manifest_));
  EXPECT_EQ(BuildFolder(), kSuccess);
  EXPECT_EQ(Read(Path(u"folder/same.vellum")), inPlace);

  // Both folders are called Extras. A folder build would need two files named Extras.zip, while a
  // package would need two items at Extras/x, hence the different codes; the second also names the
  // file that came too late.
  job_.extraFolders = {Write(u"1/Extras/x", "1").Parent(), Write(u"2/Extras/x", "2").Parent()};
  EXPECT_EQ(BuildFolder(), kCannotCreatePackageErr);
  EXPECT_EQ(BuildVellumJobPackage(job_, output_), kCannotCopyFileErr);
  EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kCannotCopyFileErr)),
              testing::StartsWith(ToUtf8(Path(u"2/Extras/x").Path())));
}

TEST_F(PublicationBuilderTest, TakesNothingThroughALinkFromOutsideAnExtraFolder) {
  Add({});
  Write(u"elsewhere/secret.txt", "secret");
  job_.extraFolders = {Write(u"in/Extras/x/y.txt", "extra").Parent().Parent()};
  // A link's target is read from the link's own folder, so ../../elsewhere is the folder beside
  // in/. Of the three links, one leads to a file outside, one to a whole folder outside, and
  // inside.txt to a file within Extras, which is the one to keep.
  ASSERT_EQ(Shell("cd in/Extras && ln -s ../../elsewhere/secret.txt secret.txt && "
                  "ln -s ../../elsewhere folder && ln -s x/y.txt inside.txt")
                .status,
            0);
  for (const auto build : kPackageBuilds) {
    ASSERT_EQ(build(job_, output_), kSuccess);
    std::vector<std::string> extras = test::PathsOf(test::ReadPackage(output_));
    // Leaves out articles and covers, whose paths differ between the two forms, so one expected
    // list fits both.
    std::erase_if(extras, [](const std::string& path) { return !path.starts_with("Extras/"); });
    EXPECT_THAT(extras, ElementsAre("Extras/inside.txt", "Extras/x/y.txt"));
  }
  ASSERT_EQ(BuildFolder(), kSuccess);
  EXPECT_THAT(test::PathsOf(test::ReadPackage(Path(u"folder/Extras.zip"))),
              ElementsAre("inside.txt", "x/y.txt"));
}

TEST_F(PublicationBuilderTest, AnArticleInTheFolderStaysAloneOnlyWhileItsLinksDo) {
  // Article b comes first and lies outside the output folder, so the list of files further down
  // also shows that no copy of b was made before the refusal.
  Add({.id = "b"});
  const LXFile inPlace =
      Add({.id = "a", .overlays = LinkOverlay("navto://next")}, u"folder/a.vellum");
  const std::string original = Read(inPlace);
  Map(u"next", u"b");
  // The link to "next" has to become one to b, but the article is its own output here, so
  // rewriting it would change the user's file.
  EXPECT_EQ(BuildFolder(), kOutputIsInput);
  EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kOutputIsInput)),
              testing::StartsWith(ToUtf8(inPlace.Path())));
  EXPECT_EQ(Read(inPlace), original);
  EXPECT_THAT(FilesBelow(Path(u"folder")), ElementsAre("a.vellum"));
  EXPECT_THAT(host::Files().List(TemporaryFolder()).value(), IsEmpty());

  // Packed, the same job takes a copy of it.
  ASSERT_EQ(BuildVellumJobPackage(job_, output_), kSuccess);
  EXPECT_THAT(test::ItemOf(InnerPackage(test::ReadPackage(output_), "a.vellum"), "Vellum.xml"),
              HasSubstr("navto://b"));
  EXPECT_EQ(Read(inPlace), original);

  // Without a map "next" names no article of the job, the link stays as written, and the article
  // can be used where it lies.
  job_.settings.contentStackIdMap = nullptr;
  ASSERT_EQ(BuildFolder(), kSuccess);
  EXPECT_EQ(Read(inPlace), original);
  EXPECT_THAT(Read(manifest_), HasSubstr(R"(subvellum="a.vellum")"));

  // Without its media type, its copy would be packed again.
  ASSERT_EQ(Shell("zip -qd folder/a.vellum mimetype").status, 0);
  const std::string withoutMediaType = Read(inPlace);
  EXPECT_EQ(BuildFolder(), kOutputIsInput);
  EXPECT_EQ(Read(inPlace), withoutMediaType);
}

TEST_F(PublicationBuilderTest, AFolderBuildReplacesAndRemovesOnlyWhatBuildsWroteThere) {
  AddTwoArticlesAndAFolder();
  // A user's file in the place of each kind of output.
  for (const WideView name :
       {u"0.vellum", u"Vellum.xml", u"Vellum.plist", u"cover_v.png", u"Extras.zip"}) {
    const LXFile mine = Write(Path(u"folder") / name, "mine");
    EXPECT_EQ(BuildFolder(), kOutputFolderFileTakenErr) << ToUtf8(name);
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kOutputFolderFileTakenErr)),
                StartsWith(ToUtf8(mine.Path()) + ": "));
    EXPECT_EQ(Read(mine), "mine");
    EXPECT_THAT(FilesBelow(Path(u"folder")), ElementsAre(ToUtf8(name)));
    ASSERT_TRUE(host::Files().Remove(mine));
  }

  // An article of the user's in the folder is no output of this job, and one of the next job's
  // is its own copy, which stays as it is and on no record.
  const std::string users = Read(SmallArticle{.id = "c"}.WriteTo(Path(u"folder/c.vellum")));
  ASSERT_EQ(BuildFolder(), kSuccess);
  const std::string copyOfB = Read(Path(u"folder/1.vellum"));
  // The next job takes two articles where they lie in the output folder. AppendVellumJobArticle is
  // called directly because Add would write new files over them.
  job_.articles.clear();
  job_.extraFolders.clear();
  for (const WideView name : {u"folder/c.vellum", u"folder/1.vellum"}) {
    ASSERT_EQ(AppendVellumJobArticle(job_, Path(name)), kSuccess);
  }
  ASSERT_EQ(BuildFolder(), kSuccess);
  // 0.vellum and Extras.zip came from the first build and have no place in this job, so they are
  // gone. The list is in byte order, with capitals before small letters.
  EXPECT_THAT(FilesBelow(Path(u"folder")),
              ElementsAre("1.vellum", "META-INF/.broadsheet-written", "Vellum.plist", "Vellum.xml",
                          "c.vellum", "cover_h.jpg", "cover_v.png"));
  EXPECT_THAT(Read(manifest_),
              AllOf(HasSubstr(R"(subvellum="1.vellum")"), HasSubstr(R"(subvellum="c.vellum")")));
  EXPECT_EQ(Read(Path(u"folder/1.vellum")), copyOfB);
  EXPECT_EQ(Read(Path(u"folder/c.vellum")), users);

  // The first build's copy stays an export's, and goes when a build leaves it out.
  job_.articles.clear();
  // Written to in/0.vellum, as the list is empty again. Now neither 1.vellum nor c.vellum belongs
  // to the job, and only the former, which a build once wrote, may be removed.
  Add({.id = "a"});
  ASSERT_EQ(BuildFolder(), kSuccess);
  EXPECT_THAT(FilesBelow(Path(u"folder")),
              ElementsAre("0.vellum", "META-INF/.broadsheet-written", "Vellum.plist", "Vellum.xml",
                          "c.vellum", "cover_h.jpg", "cover_v.png"));
  EXPECT_EQ(Read(Path(u"folder/c.vellum")), users);
  EXPECT_THAT(host::Files().List(TemporaryFolder()).value(), IsEmpty());
}

TEST_F(PublicationBuilderTest, LeavesThePublicationOutOfAnExtraFolderThatHoldsIt) {
  Add({});
  // The parent of the test's folder holds the output as well as the article, so the package would
  // otherwise take in out/issue.vellum while it is being made.
  ASSERT_EQ(AppendVellumJobFolder(job_, Path(u"..")), kSuccess);
  ASSERT_EQ(BuildVellumJobPackage(job_, output_), kSuccess);
  // The folder was given as ".." but goes in under its real name. That name differs from run to
  // run and so does its place in the order, hence the unordered match.
  const std::string top = ToUtf8(Path().Parent().Name());
  EXPECT_THAT(test::PathsOf(test::ReadPackage(output_)),
              testing::UnorderedElementsAre("Vellum.xml", "Vellum.plist", "0.vellum", "cover_h.jpg",
                                            "cover_v.png", top + "/work/in/0.vellum"));

  // Now the output is folder/, so its files stay out, while out/issue.vellum from the build before
  // is an ordinary file and goes in.
  job_.extraFolders = {Path()};
  ASSERT_EQ(BuildFolder(), kSuccess);
  EXPECT_THAT(test::PathsOf(test::ReadPackage(Path(u"folder/work.zip"))),
              ElementsAre("in/0.vellum", "out/issue.vellum"));
}

TEST_F(PublicationBuilderTest, AnExtraFolderThatIsTheOutputFolderKeepsItsFiles) {
  Add({});
  Write(u"folder/cover_v.png", "mine");
  Write(u"folder/Vellum.xml", "mine too");
  // The folder would be read and written at once. That is refused ahead of the complaint about the
  // user's files in it, so the code is kOutputIsInput although a cover and a manifest are in the
  // way.
  job_.extraFolders = {Path(u"folder")};
  EXPECT_EQ(BuildFolder(), kOutputIsInput);
  EXPECT_EQ(Read(Path(u"folder/cover_v.png")), "mine");
  EXPECT_EQ(Read(Path(u"folder/Vellum.xml")), "mine too");
  EXPECT_THAT(FilesBelow(Path(u"folder")), ElementsAre("Vellum.xml", "cover_v.png"));
}

TEST_F(PublicationBuilderTest, RefusesAnOutputThatCannotBeWritten) {
  Add({});
  // output_ is a file where a folder is needed. The lines below give an empty manifest path, and a
  // folder where the package file should go.
  EXPECT_EQ(BuildVellumJobDirectory(job_, manifest_, output_), kCannotOpenOutputFolderErr);
  EXPECT_EQ(BuildVellumJobDirectory(job_, {}, Path(u"out")), kCannotWriteManifestErr);
  EXPECT_EQ(BuildVellumJobPackage(job_, Path(u"out")), kCannotCreatePackageErr);
}

}  // namespace
}  // namespace brod
