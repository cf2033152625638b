/*
 * Covers writing packages, unpacking them and reading the totals of an archive. Most archives come
 * from the test support and are then altered in single bytes; EmptyEntries instead builds a whole
 * one by hand where the number of entries matters. Cancelling is simulated through the progress
 * manager, which gives way after a set number of checks. The tests look at the returned code and
 * also at the files left on disk.
 */
#include "shared/zip_utilities.h"

#include <gmock/gmock.h>

#include "headless/ui/progress_manager.h"
#include "shared/error_codes.h"
#include "support/host_test.h"
#include "support/packages.h"

namespace brod {
namespace {

using testing::ElementsAre;
using testing::Pair;

using ZipUtilitiesTest = test::HostTest;

/// A ZIP file of `count` empty stored entries, with the ZIP64 end records of a writer that lists
/// more entries than plain ZIP can count.
std::string EmptyEntries(std::size_t count) {
  // Little-endian, and as many bytes of nought as `width` asks beyond a value's eight.
  const auto put = [](std::string& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes += i < 8 ? static_cast<char>(value >> (8 * i)) : '\0';
  };
  std::string local;
  std::string central;
  for (std::size_t entry = 0; entry < count; ++entry) {
    const std::string name = std::to_string(entry);
    // The central entry has to point at the local header, so the position is taken before anything
    // is appended.
    const std::size_t offset = local.size();
    put(local, 0x04034b50, 4);
    put(local, 20, 2);
    put(local, 0, 20);
    put(local, name.size(), 2);
    put(local, 0, 2);
    local += name;
    put(central, 0x02014b50, 4);
    put(central, 20, 2);
    put(central, 20, 2);
    put(central, 0, 20);
    put(central, name.size(), 2);
    put(central, 0, 12);
    put(central, offset, 4);
    central += name;
  }
  std::string end;
  put(end, 0x06064b50, 4);
  // The size leaves out the signature and this field itself: the record has 56 bytes, less 12 is
  // 44.
  put(end, 44, 8);
  put(end, 45, 2);
  put(end, 45, 2);
  put(end, 0, 8);
  for (const std::size_t value : {count, count, central.size(), local.size()}) put(end, value, 8);
  put(end, 0x07064b50, 4);
  put(end, 0, 4);
  // The ZIP64 record starts right behind the local and central parts, so their sum is its offset.
  put(end, local.size() + central.size(), 8);
  put(end, 1, 4);
  put(end, 0x06054b50, 4);
  put(end, 0, 4);
  // Full fields of ones send the reader to the ZIP64 record: here two 16-bit counts, then the
  // 32-bit size and offset of the directory.
  put(end, 0xFFFFFFFF, 4);
  put(end, 0xFFFFFFFFFFFFFFFF, 8);
  put(end, 0, 2);
  return local + central + end;
}

TEST_F(ZipUtilitiesTest, AddsAFileBlockByBlock) {
  auto& progress = static_cast<headless::ProgressManager&>(host::Service<IProgressManager>());
  const auto package = host::Packages().CreatePackage(Path(u"p.zip"), kPackageMediaType);
  // One byte more than 64 KiB; the small file has exactly 65536. Both additions ask for progress,
  // but only the large file gets a text.
  const std::string bytes = test::Noise(65537);
  const LXFile large = Write(u"large.mp4", bytes);
  const LXFile small = Write(u"small.mp4", bytes.substr(1));

  std::string seen;
  EXPECT_EQ(AddFileToPackage(*package, small, u"a", {.showProgress = true}), kSuccess);
  EXPECT_EQ(AddFileToPackage(*package, large, u"b",
                             {.showProgress = true, .onBlock = [&](auto b) { seen += b; }}),
            kSuccess);
  EXPECT_EQ(seen, bytes);
  EXPECT_THAT(progress.Texts(), ElementsAre(u"Adding large.mp4 to the package"));
  EXPECT_EQ(AddFileToPackage(*package, Path(u"missing"), u"c"), kCannotAddToPackageErr);

  progress.CancelAfter(0);
  EXPECT_EQ(AddFileToPackage(*package, large, u"d"), kCancel);
  // After the missing file and the cancelled addition the package can no longer be completed.
  EXPECT_FALSE(package->Commit());
}

// Plain ZIP counts its items in 16 bits; the largest count would send a reader to look for another
// record.
TEST_F(ZipUtilitiesTest, SaysSoWhenAPackageHoldsAllTheItemsThatItCan) {
  const auto package = CreateVellumPackage(Path(u"full.vellum"));
  ASSERT_TRUE(package);
  const LXFile file = Write(u"a.css", "a");
  // Starts at the items that a new package already has and leaves one place free. The number
  // serves as the name, so no two are alike.
  for (std::size_t item = package->ItemCount(); item + 1 < zql::kMostItems; ++item) {
    ASSERT_TRUE(package->AddEntry(IntegerText(static_cast<int>(item)), {})->Close());
  }
  EXPECT_EQ(AddFileToPackage(*package, file, u"last.css"), kSuccess);
  // A refused item does no harm to the package: unlike after a cancelled addition, the commit
  // succeeds with the items already in it.
  EXPECT_EQ(AddFileToPackage(*package, file, u"more.css"), kTooManyPackageItemsErr);
  EXPECT_TRUE(package->Commit());
  EXPECT_EQ(GetZipTotals(Path(u"full.vellum"))->entryCount, zql::kMostItems);
}

TEST_F(ZipUtilitiesTest, PacksAFolderWithItsFirstFileFirstAndWithoutThePackageItself) {
  Write(u"in/a/é.txt", "1");
  const LXFile first = Write(u"in/z.xml", "2");
  // The target lies in the folder being packed and already exists, so it would be packed into
  // itself if it were not left out.
  const LXFile file = Write(u"in/p.zip", "earlier");
  ASSERT_EQ(ZipFolderToPackage(Path(u"in"), file, {.firstFile = first}), kSuccess);
  EXPECT_THAT(test::ReadPackage(file), ElementsAre(Pair("z.xml", "2"), Pair("a/é.txt", "1")));

  // The two codes tell the sides apart: here the target's folder is missing, below it is the
  // source folder.
  EXPECT_EQ(ZipFolderToPackage(Path(u"in"), Path(u"none/p.zip")), kCannotCreatePackageErr);
  EXPECT_EQ(ZipFolderToPackage(Path(u"none"), file), kCannotAddToPackageErr);
}

TEST_F(ZipUtilitiesTest, UnpacksFilesAndFolders) {
  const LXFile file = test::WritePackage(Path(u"p.zip"), {{"a/b.txt", "1"}, {"a/empty/", ""}});
  ASSERT_EQ(ExplodePackage(file, Path(u"out")), kSuccess);
  // The mimetype entry is not in the list above; WritePackage adds it. The trailing slash makes a
  // folder of an entry, even an empty one.
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("a/b.txt", "mimetype"));
  EXPECT_TRUE(Path(u"out/a/empty").IsFolder());

  // One missing item makes the call fail, yet the item that exists is still written, along with
  // the folder x that it needs.
  EXPECT_EQ(ExtractPackageItems(file, {{u"a/b.txt", Path(u"x/y")}, {u"none", Path(u"z")}}),
            kPackageItemError);
  EXPECT_EQ(Read(Path(u"x/y")), "1");
  EXPECT_EQ(ExplodePackage(Path(u"x/y"), Path(u"out")), kFailure);
}

TEST_F(ZipUtilitiesTest, UnpacksNothingThatEscapesOrIsDamaged) {
  const LXFile file = Path(u"p.zip");
  // An absolute path, a step upwards, one hidden behind a folder, and one that names a folder.
  // Each would create x beside the out folder.
  for (const std::string& path : {Path(u"x").Native(), {"../x"}, {"a/../../x"}, {"../x/"}}) {
    test::WritePackage(file, {{path, ""}});
    EXPECT_EQ(ExplodePackage(file, Path(u"out")), kPackageItemError) << path;
    EXPECT_FALSE(Path(u"x").Exists());
  }
  // Stored without compression, the text can be found in the file. Changing its first letter keeps
  // the length but no longer matches the checksum, and the damaged item must not stay on disk.
  std::string bytes = Read(test::WritePackage(file, {{"a", "tide"}}, zql::Compression::kStored));
  Write(file, bytes.replace(bytes.find("tide"), 1, "w"));
  EXPECT_EQ(ExplodePackage(file, Path(u"out")), kPackageItemError);
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("out/mimetype", "p.zip"));
}

// Unpacking item after item, a package of a million items would write for minutes before the
// article that holds them failed on their count.
TEST_F(ZipUtilitiesTest, RefusesAtOnceADirectoryOfMoreItemsThanAPackageHolds) {
  const LXFile file = Write(u"p.zip", EmptyEntries(zql::kMostItems));
  // The fallback turns a failed reading into a count that does not match, so the check fails
  // without an exception.
  EXPECT_EQ(GetZipTotals(file).value_or(ZipTotals()).entryCount, zql::kMostItems);

  Write(file, EmptyEntries(zql::kMostItems + 1));
  EXPECT_FALSE(GetZipTotals(file));
  EXPECT_EQ(ExplodePackage(file, Path(u"out")), kFailure);
  // The count is checked before the target folder is made.
  EXPECT_FALSE(Path(u"out").Exists());
}

TEST_F(ZipUtilitiesTest, StopsUnpackingBetweenItemsWhenCancelled) {
  const LXFile file = test::WritePackage(Path(u"p.zip"), {{"a", "1"}, {"b", "2"}});
  auto& progress = static_cast<headless::ProgressManager&>(host::Service<IProgressManager>());
  // One check passes, enough for the mimetype entry; the next one stops before a.
  progress.CancelAfter(1);
  EXPECT_EQ(ExplodePackage(file, Path(u"out")), kCancel);
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("mimetype"));

  // An item of gigabytes would take seconds to unpack: it stops between its blocks too.
  test::WritePackage(file, {{"large", std::string(std::size_t{1} << 20, 'x')}});
  // The extra check lets the unpacking get into the large item before it stops, and the part
  // already written is removed again.
  progress.CancelAfter(2);
  EXPECT_EQ(ExplodePackage(file, Path(u"large")), kCancel);
  EXPECT_THAT(FilesBelow(Path(u"large")), ElementsAre("mimetype"));
}

TEST_F(ZipUtilitiesTest, ReadsTotalsOnlyFromAPlainArchive) {
  const LXFile file = test::WritePackage(Path(u"p.zip"), {{"a", std::string(1000, 'x')}});
  const auto totals = GetZipTotals(file).value();
  EXPECT_EQ(totals.entryCount, 2U);
  // The second entry is the mimetype, whose content is the media type itself.
  EXPECT_EQ(totals.uncompressedSize, 1000 + kPackageMediaType.size());
  EXPECT_LT(totals.compressedSize, 100U);

  const std::string plain = Read(file);
  // The last two bytes of an archive without a comment are the comment's length, little-endian.
  // They are replaced, and as many spaces follow.
  const auto withComment = [&](std::size_t length) {
    return plain.substr(0, plain.size() - 2) + static_cast<char>(length) +
           static_cast<char>(length >> 8) + std::string(length, ' ');
  };
  const auto withFlags = [&](const char* flags) {
    // The search from the end finds the last central header, whose flags are at offset 8. The
    // explicit length of 2 is needed because one of the flag bytes is zero.
    return std::string(plain).replace(plain.rfind("PK\1\2") + 8, 2, flags, 2);
  };
  // 65535 is the most that the 16-bit length can say, so one more byte is no longer part of the
  // comment. A byte in front shifts the offsets that the archive records.
  const std::tuple<const char*, std::string, bool> cases[] = {
      {"comment", withComment(44), true},
      {"longest comment", withComment(65535), true},
      {"more than the longest comment", withComment(65535) + " ", false},
      {"data descriptor", withFlags("\x08\x00"), true},
      {"UTF-8 flag", withFlags("\x00\x08"), false},
      {"prefixed", "x" + plain, false},
      {"suffixed", plain + "x", false},
      {"cut", plain.substr(0, 10), false},
  };
  for (const auto& [name, bytes, readable] : cases) {
    EXPECT_EQ(GetZipTotals(Write(file, bytes)).has_value(), readable) << name;
  }
}

TEST_F(ZipUtilitiesTest, FindsAPathBelowAFolder) {
  const LXFile file(u"/a/b/c/d.png");
  EXPECT_EQ(RelativePathUnder(LXFile(u"/a/b"), file), KPath(u"c/d.png"));
  EXPECT_FALSE(RelativePathUnder(LXFile(u"/a/x"), file));
  EXPECT_FALSE(RelativePathUnder({}, file));
  // The path begins with /a/b as text, but its upward step leads out to /a/x.
  EXPECT_FALSE(RelativePathUnder(LXFile(u"/a/b"), LXFile(u"/a/b/../x")));

  // The link names the same folder as real, so the paths have to be resolved before they are
  // compared; as text they share nothing.
  ASSERT_EQ(Shell("mkdir real && ln -s real link").status, 0);
  EXPECT_EQ(RelativePathUnder(Path(u"real"), Path(u"link/e")), KPath(u"e"));
}

}  // namespace
}  // namespace brod
