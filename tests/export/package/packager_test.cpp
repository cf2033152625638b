/*
 * Runs whole exports on the headless file system and progress manager and checks what is on disk
 * afterwards: files, order, manifest, error codes, and what a failure or cancellation leaves
 * behind. An export goes into one package, into a pair when overlayResourceFile is set, or into a
 * folder. The failure tests make the first write or rename fail, then the second, and so on,
 * comparing the output with a snapshot after each attempt. The last tests list finished packages
 * with WritePartsPlist(), which reads what is on disk and so needs the export to come first.
 */
#include <filesystem>

#include "export/package/packager_fixture.h"
#include "export/package/property_list.h"
#include "headless/files/file_system.h"
#include "headless/ui/progress_manager.h"

namespace test {
namespace {

using namespace brod;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;

/// Checks that the documents among `article` name only files that are there.
void ExpectNamedFilesArePresent(const FilesByPath& article, const FilesByPath& resources) {
  // Counts the overlay files that were checked, so that a document naming none of them cannot pass
  // unnoticed.
  int count = 0;
  for (const auto& [name, xml] : article) {
    if (!name.ends_with(".xml") || name == "manifest.xml") continue;
    // Whatever the index names must be in the same package, whereas the overlay files of the
    // second loop may be in the other package of a pair.
    for (const std::string& path : XPathAll(xml, "//@source | //@href | //toc")) {
      EXPECT_THAT(article, Contains(Key(path)));
    }
    for (const std::string& path : XPathAll(xml, "//text()[starts-with(., 'OverlayResources/')]")) {
      EXPECT_THAT(resources, Contains(Key(path)));
      ++count;
    }
  }
  EXPECT_GT(count, 0);
}

class OutputTest : public PackagerTest {
 protected:
  static headless::FileSystem& Files() {
    // The cast is to a reference, so a host other than the headless one ends the test with
    // std::bad_cast instead of a null pointer.
    return dynamic_cast<headless::FileSystem&>(host::Files());
  }
  static headless::ProgressManager& Progress() {
    return dynamic_cast<headless::ProgressManager&>(host::Service<IProgressManager>());
  }

  void DescribeLongVideo() {
    // Three stream blocks long, so that copying it takes several steps and a failure or a
    // cancellation can strike between them.
    Describe(u"Video", u"film", {{u"File", Write(u"media/film.mp4", Noise(3 * kStreamBlockSize))}});
  }
};

// The parameter is the major version of the target viewer.
class EveryViewerTest : public OutputTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(EveryViewerTest, EveryKindIsPackagedAsAFileAPairAndAFolder) {
  TargetViewer(GetParam());
  DescribeEveryKind();
  // Of the four viewers tested, 35 alone has a manifest and a separate Overlays.xml.
  const bool hasManifest = GetParam() == 35;

  FilesByPath whole = Package();
  ExpectNamedFilesArePresent(whole, whole);
  EXPECT_EQ(XPath(whole[hasManifest ? "Overlays.xml" : "Vellum.xml"], "count(//overlays/*)"), "13");
  EXPECT_EQ(whole.contains("manifest.xml"), hasManifest);

  job_.outputFile = Path(u"pages.article");
  context_.overlayResourceFile = Path(u"overlays.article");
  FilesByPath pages = Package();
  FilesByPath resources = ReadFiles(context_.overlayResourceFile);
  ExpectNamedFilesArePresent(pages, resources);
  EXPECT_EQ(resources.contains("manifest.xml"), hasManifest);
  // Both halves together must have as many files as the single package, so a file that the split
  // loses or repeats shows up here.
  EXPECT_EQ(pages.size() + resources.size(), whole.size());
  // The pattern is quoted for the shell, which leaves it to unzip to find and test every package
  // written so far.
  EXPECT_EQ(Shell("unzip -tq '*.article'").status, 0);

  // The overlay package's path is still set, but a folder takes in both halves and must match the
  // single package.
  IntoFolder(u"folder");
  EXPECT_EQ(KeysOf(Package()), KeysOf(whole));
}

INSTANTIATE_TEST_SUITE_P(Packager, EveryViewerTest, testing::Values(20, 23, 32, 35));

TEST_F(OutputTest, TheManifestListsTheFilesInTheirOrder) {
  AddPage(u"p1");
  // The semicolon of the target path turns into an underscore. The second dependency is never
  // written, and the export leaves it out without failing.
  context_.assetDependencies = {{Write(u"fonts/a.tar.GZ", "abc"), KPath(u"x/a;b.gz"), false},
                                {Path(u"missing.css")}};
  // An empty file still gets a manifest entry with a digest, that of no bytes at all, but without
  // a length.
  context_.additionalPackageFiles = {{Write(u"empty", ""), u"META-INF/empty"}};
  Describe(u"Video", u"surf", {{u"File", Write(u"media/surf.mpg", "abc")}});
  const std::string manifest = Package()["manifest.xml"];

  // Asks for the package order, which Package() would have sorted away. The manifest is last,
  // after the files whose digests it holds.
  EXPECT_THAT(PathsOf(ReadPackage(job_.outputFile)),
              ElementsAre("Article.xml", "Overlays.xml", "StackResources/p1.png",
                          "StackResources/p1_t.png", "StackResources/x/a_b.gz", "META-INF/empty",
                          "OverlayResources/media/surf.mpg", "manifest.xml"));
  // In unzip's listing column 2 is the method and column 8 the name. The gzip and MPEG files are
  // stored as they are, while the remaining entries, the PNG pages included, are compressed. The
  // mimetype entry appears here but not among the paths read above.
  EXPECT_EQ(Shell(R"(unzip -v out.article | awk '$2 == "Stored" { print $8 }')").out,
            "mimetype\nStackResources/x/a_b.gz\nOverlayResources/media/surf.mpg\n");
  // The first four resources are the two documents and the two page images, so this picks the last
  // three.
  EXPECT_EQ(XPathMarkup(manifest, "//index | //overlays | //resource[position() > 4]"),
            "<index type='application/vnd.orvex.article+xml' href='Article.xml'/>"
            "<overlays href='Overlays.xml'/>"
            "<resource type='application/x-gzip' href='StackResources/x/a_b.gz' length='3'"
            " md5='kAFQmDzST7DWlj99KOF/cg=='/>"
            "<resource type='application/octet-stream' href='META-INF/empty'"
            " md5='1B2M2Y8AsgTpgAmY7PhCfg=='/>"
            "<resource type='audio/mpeg' href='OverlayResources/media/surf.mpg' length='3'"
            " md5='kAFQmDzST7DWlj99KOF/cg=='/>");
  EXPECT_THAT(XPathAll(manifest, "//resource[position() < 4]/@type"),
              ElementsAre("application/vnd.orvex.article+xml", "text/xml", "image/png"));
}

TEST_F(OutputTest, OnePathTakesTheSameBytesOnceAndNoOthers) {
  // Both videos end up at OverlayResources/media/clip.mp4, because the last folder and the name
  // are what remains of their paths. Equal bytes may share that entry.
  Describe(u"Video", u"a", {{u"File", Write(u"a/media/clip.mp4", "same")}});
  Describe(u"Video", u"b", {{u"File", Write(u"b/media/clip.mp4", "same")}});
  EXPECT_EQ(XPath(Package()["manifest.xml"], "count(//resource[@type='video/mp4'])"), "1");

  // The new content is as long as the old, four bytes, so a comparison of sizes alone would miss
  // the conflict. The overlays need no new description, since the file is read again at each
  // export.
  Write(u"b/media/clip.mp4", "else");
  EXPECT_EQ(TryPackage(), kCannotAddToPackageErr);
  IntoFolder(u"folder");
  EXPECT_EQ(TryPackage(), kCannotAddToPackageErr);
}

TEST_F(OutputTest, NoPathLeadsOutOfTheOutput) {
  // Tries the full path of a file outside and a relative one that climbs out: a/../../escaped
  // enters a, leaves it and then goes one level above the output.
  for (const WideString& path : {Path(u"escaped").Path(), WideString(u"a/../../escaped")}) {
    context_.additionalPackageFiles = {{Write(u"extra", "x"), path}};
    // The round before ended with a folder as the output, so the job is set back to a package
    // first.
    job_.outputFile = Path(u"out.article");
    job_.outputToDirectory = false;
    EXPECT_EQ(TryPackage(), kCannotAddToPackageErr);
    IntoFolder(u"folder");
    EXPECT_EQ(TryPackage(), kCannotCopyFileErr);
    EXPECT_FALSE(Path(u"escaped").Exists());
  }
}

TEST_F(OutputTest, WhatCannotBeMadeHasItsOwnCode) {
  AddPage(u"p1");
  Describe(u"Hyperlink", u"more", {{u"URL", u"https://example.org/"}});
  // One file cannot be both packages; that is no fault of the folder.
  context_.overlayResourceFile = job_.outputFile;
  EXPECT_EQ(TryPackage(), kOutputIsInput);
  // The pages could be written here, but not the overlays. The check below shows that no half of
  // the pair is left.
  context_.overlayResourceFile = Path(u"nowhere/overlays.article");
  EXPECT_EQ(TryPackage(), kCannotCreatePackageErr);
  EXPECT_FALSE(job_.outputFile.Exists());

  IntoFolder(u"folder");
  // An ordinary file has the name of a folder that the export needs.
  Write(u"folder/StackResources", "in the way");
  EXPECT_EQ(TryPackage(), kCannotCreateFolderErr);
  // Earlier faults stay in place from here on, so the codes also fix the order of the checks: the
  // unknown version is reported although StackResources is still blocked, and below that the
  // unreadable page although the version is still unknown. The version is set directly because
  // TargetViewer() takes only a major number.
  context_.targetViewerVersion = {32, 1, 0};
  EXPECT_EQ(TryPackage(), kUnknownViewerVersionErr);
  std::filesystem::remove(Path(u"generated/p1.png").Native());
  EXPECT_EQ(TryPackage(), kAssetUnreadableErr);
}

TEST_F(OutputTest, ExportingAgainIntoAFolderReplacesTheArticleAlone) {
  IntoFolder(u"folder");
  Write(u"folder/notes.txt", "mine");
  AddPage(u"p1");
  Describe(u"Hyperlink", u"more", {{u"URL", u"https://example.org/"}});
  Package();

  // The two viewers want different files. Article.xml and manifest.xml of the first export have to
  // go, Vellum.xml and the scrubber appear, and notes.txt, which no export wrote, stays.
  TargetViewer(32);
  Write(u"generated/p1.png", "redrawn");
  FilesByPath files = Package();
  EXPECT_THAT(KeysOf(files), ElementsAre("StackResources/p1.png", "StackResources/p1_s.png",
                                         "StackResources/p1_t.png", "Vellum.xml", "notes.txt"));
  EXPECT_EQ(files["StackResources/p1.png"], "redrawn");
}

TEST_F(OutputTest, AFolderExportWritesIntoTheFolderThatItNamesOrRefuses) {
  job_.outputToDirectory = true;
  TargetViewer(32);
  AddPage(u"p1");
  Write(u"parent/manifest.xml", "another article's");
  // Neither new nor article exists yet, so the export has to make both. The manifest.xml in the
  // parent folder is outside its output and must be left as it is.
  job_.outputFile = Path(u"parent/new/article");
  EXPECT_EQ(TryPackage(), kSuccess);
  EXPECT_THAT(
      FilesBelow(Path(u"parent")),
      ElementsAre("manifest.xml", "new/article/META-INF/.broadsheet-written",
                  "new/article/StackResources/p1.png", "new/article/StackResources/p1_s.png",
                  "new/article/StackResources/p1_t.png", "new/article/Vellum.xml"));

  // A failure leaves neither the folders that it made nor a draft.
  job_.outputFile = Path(u"parent/other/article");
  Write(u"parent/new/article/StackResources/p1.png", "changed");
  // Makes the very next write fail; 0 switches the failure off again.
  Files().FailWrite(1);
  EXPECT_NE(TryPackage(), kSuccess);
  Files().FailWrite(0);
  EXPECT_FALSE(Path(u"parent/other").Exists());
  EXPECT_THAT(FilesBelow(Path(u"parent/new")), Contains(HasSubstr("p1_t.png")));
  EXPECT_THAT(FilesBelow(Path(u"parent")), Not(Contains(HasSubstr(".draft-"))));

  // The output path is once an existing file and once a path below that file. Both are refused
  // before the file is touched.
  for (const WideView file : {u"parent/manifest.xml", u"parent/manifest.xml/article"}) {
    job_.outputFile = Path(file);
    EXPECT_EQ(TryPackage(), kCannotCreateFolderErr) << ToUtf8(file);
    EXPECT_EQ(Read(Path(u"parent/manifest.xml")), "another article's");
  }
}

TEST_F(OutputTest, ARepeatedFolderExportLeavesOnlyItsOwnFilesAndTheUsers) {
  IntoFolder(u"folder");
  Write(u"folder/notes.txt", "mine");
  // No record lists this, and so it stays, whoever wrote it.
  Write(u"folder/OverlayResources/Lectern_BNDLR_RSRC0badcafe/old.png", "an older export's");
  Write(u"folder/OverlayResources/Lectern_BNDLR_RSRC_mine/keep.png", "mine");
  AddPage(u"p1");
  Describe(u"Video", u"clip", {{u"File", Write(u"media/clip.mp4", "video")}});
  Package();
  ASSERT_THAT(FilesBelow(Path(u"folder")), Contains("OverlayResources/media/clip.mp4"));

  // The next export has no video file, so the earlier one's goes, with its folder.
  NextRun();
  // The description still names the video, but with its source gone the export passes over it and
  // succeeds.
  ASSERT_TRUE(Files().Remove(Path(u"media/clip.mp4")));
  const FilesByPath files = Package();
  EXPECT_THAT(
      KeysOf(files),
      ElementsAre("Article.xml", "OverlayResources/Lectern_BNDLR_RSRC0badcafe/old.png",
                  "OverlayResources/Lectern_BNDLR_RSRC_mine/keep.png", "Overlays.xml",
                  "StackResources/p1.png", "StackResources/p1_t.png", "manifest.xml", "notes.txt"));
}

TEST_F(OutputTest, TheWorkFolderMayBeTheOutputFolder) {
  // The pages already lie where the export would put them, so it must neither delete them as
  // leftovers nor damage them by copying a file onto itself.
  IntoFolder(u"generated");
  Write(u"generated/Overlays.xml", "from an earlier export");
  const AssetRendition page{Write(u"generated/index.html", "abc"), AssetType::kWeb};
  ASSERT_EQ(context_.AddAsset({.main = page}), kSuccess);

  FilesByPath files = Package();
  // Whoever wrote the overlays' document, it was no export into this folder.
  EXPECT_THAT(KeysOf(files),
              ElementsAre("Article.xml", "Overlays.xml", "index.html", "manifest.xml"));
  EXPECT_EQ(files["index.html"], "abc");
  // The overlays element is asked for to show that it is missing: the Overlays.xml lying in the
  // folder must not get into the manifest of an article without overlays.
  EXPECT_EQ(XPathMarkup(files["manifest.xml"], "//overlays | //resource[2]"),
            "<resource type='text/html' href='index.html' length='3'"
            " md5='kAFQmDzST7DWlj99KOF/cg=='/>");
}

TEST_F(OutputTest, EveryFailedWriteIsReportedAndCostsNoEarlierPackage) {
  AddPage(u"p1");
  DescribeLongVideo();
  job_.outputFile = Write(u"out/pages.article", "earlier pages");
  // The first round writes a single package, the second a pair. Both files of the list are written
  // before the loop starts, so the first round also checks that an overlay package it has no
  // business with survives.
  for (const LXFile& second : {LXFile(), Write(u"out/overlays.article", "earlier overlays")}) {
    context_.overlayResourceFile = second;
    const FilesByPath earlier = ReadFiles(Path(u"out"));
    for (std::int64_t n = 1;; ++n) {
      // Write counts run on across exports. With 40 writes so far and n = 3, number 43 fails; an
      // export that ends at 42 never got there, so it must have succeeded, and each of its writes
      // has been tried.
      const std::int64_t failingWrite = Files().WriteCount() + n;
      Files().FailWrite(n);
      const ErrorCode code = TryPackage();
      if (Files().WriteCount() < failingWrite) {
        EXPECT_EQ(code, kSuccess);
        // Guards against a loop that ends early because hardly any write went through the counter.
        EXPECT_GT(n, 10);
        break;
      }
      ASSERT_THAT(code, testing::AnyOf(kCannotCreatePackageErr, kCannotAddToPackageErr,
                                       kCannotClosePackageErr))
          << "write " << n;
      // Compares the whole folder by name and content, so a leftover draft fails the test just as
      // a damaged package does.
      ASSERT_TRUE(ReadFiles(Path(u"out")) == earlier) << "write " << n;
    }
    Files().FailWrite(0);
  }
}

TEST_F(OutputTest, APairAndItsListAreReplacedWholeOrNotAtAllWhicheverRenameFails) {
  AddPage(u"p1");
  Describe(u"Hyperlink", u"more", {{u"URL", u"https://example.org/"}});
  ASSERT_TRUE(Files().CreateFolder(Path(u"out")));
  job_.outputFile = Path(u"out/pages.article");
  context_.overlayResourceFile = Path(u"out/overlays.article");
  // A list that is written with them goes with them, and each attempt writes another one.
  int attempt = 0;
  const auto writeList = [&](const PackageDrafts&, std::optional<ReplacementFile>& draft) {
    // The draft is placed in the caller's optional, so it outlives this function and the packager
    // can put it in place together with the packages.
    draft.emplace(Path(u"out/parts.plist"));
    const bool written = *draft && host::WriteFile(draft->Path(), std::to_string(++attempt));
    return written ? kSuccess : kCannotWritePropertyListErr;
  };
  const struct {
    bool hadEarlier;
    bool withList;
  } kCases[] = {{false, false}, {true, false}, {true, true}};
  for (const auto& [hadEarlier, withList] : kCases) {
    if (withList) job_.companion = PackageCompanion{Path(u"out/parts.plist"), writeList};
    // Gives the attempts something to bring back. Without it the snapshot is an empty folder, and
    // a failed export must leave it empty.
    if (hadEarlier) Package();
    const FilesByPath earlier = ReadFiles(Path(u"out"));
    for (std::int64_t n = 1;; ++n) {
      Files().FailRename(n);
      const ErrorCode code = TryPackage();
      Files().FailRename(0);
      if (code == kSuccess) {
        // A pair takes at least two renames, so success any sooner would mean that one of them was
        // never made to fail.
        EXPECT_GT(n, 2);
        break;
      }
      EXPECT_THAT(code, testing::AnyOf(kCannotCreatePackageErr, kCannotClosePackageErr)) << n;
      ASSERT_TRUE(ReadFiles(Path(u"out")) == earlier) << "rename " << n;
      ASSERT_THAT(FilesBelow(Path(u"out")), Not(Contains(HasSubstr(".draft-")))) << n;
    }
  }
}

TEST_F(OutputTest, EveryFailedWriteIntoAFolderIsReported) {
  IntoFolder(u"folder");
  DescribeLongVideo();
  Package();
  const std::vector<std::string> paths = FilesBelow(job_.outputFile);
  // The good export before this sets the number of writes. Every n up to it has to produce an
  // error, so a failure that the packager swallowed would show as a success.
  const std::int64_t writes = Files().WriteCount();
  for (std::int64_t n = 1; n <= writes; ++n) {
    Files().FailWrite(n);
    EXPECT_THAT(TryPackage(),
                testing::AnyOf(kCannotCreatePackageErr, kCannotCopyFileErr, kCannotWriteFileErr))
        << n;
    // Compares names and not contents: a failed export into a folder must add no file and lose
    // none.
    EXPECT_EQ(FilesBelow(job_.outputFile), paths);
  }
}

TEST_F(OutputTest, WhatAFolderExportLeavesAtAFailedRenameIsTheNextOnesToReplace) {
  IntoFolder(u"folder");
  Write(u"folder/notes.txt", "mine");
  AddPage(u"p1");
  Describe(u"Video", u"clip", {{u"File", Write(u"media/clip.mp4", "video")}});
  // Prepares one of two articles. They differ in whether the video exists and in the bytes of the
  // page, so both a stale file and a stale page can be recognised later.
  const auto article = [&](bool withVideo) {
    NextRun();
    Write(u"generated/p1.png", withVideo ? "with the video" : "without");
    if (withVideo) {
      Write(u"media/clip.mp4", "video");
    } else {
      EXPECT_TRUE(Files().Remove(Path(u"media/clip.mp4")));
    }
  };
  article(true);
  const std::vector<std::string> withVideo = KeysOf(Package());
  article(false);
  const std::vector<std::string> without = KeysOf(Package());
  ASSERT_NE(withVideo, without);
  for (std::int64_t n = 1;; ++n) {
    // Each round begins with a complete export of the article with the video. The export without
    // it then fails at rename n, so the folder may hold a mixture of both, and one undisturbed
    // export must turn that into exactly the second article. The video can go only if the export
    // still knows that an earlier one wrote it.
    article(true);
    ASSERT_EQ(KeysOf(Package()), withVideo);
    article(false);
    Files().FailRename(n);
    const ErrorCode code = TryPackage();
    Files().FailRename(0);
    if (code == kSuccess) {
      EXPECT_GT(n, 4);
      break;
    }
    // Whatever stands of either article, the next export knows it for an export's.
    NextRun();
    const FilesByPath files = Package();
    EXPECT_EQ(KeysOf(files), without) << "rename " << n;
    EXPECT_EQ(files.at("StackResources/p1.png"), "without") << "rename " << n;
  }
}

TEST_F(OutputTest, CancellingStopsInTheMiddleOfALargeFile) {
  DescribeLongVideo();
  job_.showProgress = true;
  job_.outputFile = Write(u"out/out.article", "earlier");
  // Two documents and one block of the video pass before the cancellation, which therefore comes
  // with two of the video's three blocks still to be copied.
  constexpr int kDocumentsAndOneBlock = 3;
  Progress().CancelAfter(kDocumentsAndOneBlock);
  EXPECT_EQ(TryPackage(), kCancel);
  // Comparing the whole folder shows that the earlier package is intact and that no draft lies
  // beside it.
  EXPECT_EQ(ReadFiles(Path(u"out")), (FilesByPath{{"out.article", "earlier"}}));
  EXPECT_THAT(Progress().Texts(), Contains(u"Processing the overlays"));

  IntoFolder(u"folder");
  Progress().CancelAfter(kDocumentsAndOneBlock);
  EXPECT_EQ(TryPackage(), kCancel);
  EXPECT_THAT(FilesBelow(Path(u"folder")), IsEmpty());
  // The folders that it made go again, and only those.
  job_.outputFile = Path(u"folder/new/deeper");
  Progress().CancelAfter(kDocumentsAndOneBlock);
  EXPECT_EQ(TryPackage(), kCancel);
  EXPECT_TRUE(Path(u"folder").IsFolder());
  EXPECT_FALSE(Path(u"folder/new").Exists());
}

// Exports an article and then has its packages listed. The job and the options name the output
// separately, so a test that changes one, such as the overlay package or the folder mode, sets the
// other to match.
class PartsListTest : public PackagerTest {
 protected:
  PartsListTest() { options_.OutputPlistFile = Path(u"parts.plist"); }

  /// Packages and lists the article as if `year` were the time of its last change.
  std::string ListIn(int year) {
    context_.lastUpdated = LXTime::FromCalendar({year, 1, 1});
    Package();
    EXPECT_EQ(WritePartsPlist(job_.outputFile, options_), kSuccess);
    return Read(options_.OutputPlistFile);
  }

  static std::vector<std::string> Digests(const std::string& list) {
    // In a property list the value is the element right after its key, hence the first following
    // sibling.
    return XPathAll(list, "//key[.='md5']/following-sibling::*[1]");
  }

  ArticleExportOptions options_;
};

TEST_F(PartsListTest, ListsBothPackagesWithDigestsThatARepeatedExportKeeps) {
  TargetViewer(32);
  DescribeEveryKind();
  context_.overlayResourceFile = options_.OverlayResourceFile = Path(u"overlays.article");
  const std::vector<std::string> digests = Digests(ListIn(2014));
  EXPECT_EQ(digests.size(), 2U);
  // The year changes lastUpdated in the documents but must not change the digests, so that an
  // article exported again without changes counts as the same. The new title below shows that the
  // digests do react to content.
  EXPECT_EQ(Digests(ListIn(2015)), digests);
  context_.metadata.SetTitle(u"Tides");
  EXPECT_NE(Digests(ListIn(2015)), digests);

  // Reads the list with Python's own parser and recomputes the sizes from the ZIP directory. Both
  // are sums over the entries, compressed and uncompressed, without the ZIP headers, so the
  // differences must be 0.
  const Outcome read = Shell(R"(python3 -c '
import plistlib, zipfile
for part in plistlib.load(open("parts.plist", "rb"))[0]["parts"]:
    items = zipfile.ZipFile(part["file"]).infolist()
    print(part["file"], part["downloadSize"] - sum(i.compress_size for i in items),
          part["uncompressedSize"] - sum(i.file_size for i in items))')");
  EXPECT_EQ(read.out, "out.article 0 0\noverlays.article 0 0\n") << read.err;
}

TEST_F(PartsListTest, AFolderIsOnePartEvenWithItsListInside) {
  TargetViewer(32);
  AddPage(u"p1");
  IntoFolder(u"folder");
  options_.OutputToDirectory = true;
  // A folder export has no second package, so this file must not turn up as a part.
  options_.OverlayResourceFile = Write(u"overlays.article", "ignored");
  options_.OutputPlistFile = Path(u"folder/parts.plist");
  const std::string list = ListIn(2014);
  EXPECT_THAT(XPathAll(list, "//array/dict/array/dict/*"),
              ElementsAre("directory", "folder", "md5", testing::SizeIs(32)));
  // The list from the first call lies in the folder during the second. The two come out equal, so
  // neither the list itself nor the changed time enters the digest.
  EXPECT_EQ(ListIn(2015), list);
}

TEST_F(PartsListTest, AFailureStillLeavesAWellFormedList) {
  // The list is written even though the package cannot be read; its parts array is then empty.
  EXPECT_EQ(WritePartsPlist(Write(u"out.article", "no ZIP"), options_),
            kCannotWritePropertyListErr);
  EXPECT_EQ(XPathMarkup(Read(options_.OutputPlistFile), "/*"),
            "<plist version='1.0'><array><dict><key>parts</key><array/></dict></array></plist>");

  NextRun();
  Package();
  // The package is good this time, and the list fails because its folder does not exist.
  options_.OutputPlistFile = Path(u"nowhere/parts.plist");
  EXPECT_EQ(WritePartsPlist(job_.outputFile, options_), kCannotWritePropertyListErr);
}

}  // namespace
}  // namespace test
