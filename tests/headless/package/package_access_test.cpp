/*
 * Writes ZIP packages and reads them back, through the package service itself and through unzip,
 * zip and Python as independent judges. A writer takes entries one after another, each written and
 * closed, and the package reaches its path only on Commit; until then an earlier file there stays.
 * The reading tests patch, cut or rebuild archives byte by byte and expect them to be refused or
 * read exactly. The tests share one path, so a later package replaces the one before it.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include "headless/files/file_system.h"
#include "shared/zip_utilities.h"
#include "support/host_test.h"
#include "support/packages.h"

namespace headless {
namespace {

using testing::ElementsAre;
using zql::Compression;

class PackageAccessTest : public test::HostTest {
 protected:
  std::unique_ptr<zql::PackageWriter> Create() {
    return host::Packages().CreatePackage(file_, "text/x-test");
  }

  // Gives false when the entry is refused or when writing or closing it fails. The entry is closed
  // here, before the caller adds another or commits.
  static bool Add(zql::PackageWriter& package, WideView path, std::string_view bytes) {
    const auto entry = package.AddEntry(path, {});
    return entry && entry->Write(bytes) && entry->Close();
  }

  // A package that does not open, an item that is not there and a read that fails all give
  // nullopt, so callers cannot tell them apart.
  std::optional<std::string> ReadItem(WideView path) {
    const auto package = host::Packages().OpenPackage(file_);
    const auto item = package ? package->OpenItem(path) : nullptr;
    return item ? ReadRest(*item, std::string::npos) : std::nullopt;
  }

  const LXFile file_ = Path(u"p.zip");
};

TEST_F(PackageAccessTest, WritesWhatOtherToolsAndViewersRead) {
  // The items cover names beyond ASCII, an entry without bytes and a folder entry.
  const test::PackageItems items = {{"Küste/海.txt", "tide"}, {"empty", ""}, {"folder/", ""}};
  for (const Compression method : {Compression::kStored, Compression::kDeflated}) {
    test::WritePackage(file_, items, method);
    EXPECT_EQ(test::ReadPackage(file_), items);
    // A local header has 30 fixed bytes before the name. With the name mimetype of 8 bytes and no
    // extra field, the media type has to start at byte 38, uncompressed under either method.
    constexpr std::size_t kLocalHeaderSize = 30;
    EXPECT_THAT(Read(file_).substr(kLocalHeaderSize),
                testing::StartsWith("mimetype" + std::string(brod::kPackageMediaType)));
    EXPECT_TRUE(brod::GetZipTotals(file_)) << "a flag is set";
    EXPECT_EQ(Shell("unzip -tq p.zip").status, 0);
    EXPECT_EQ(Shell("unzip -oq p.zip -d out && cat out/Küste/海.txt").out, "tide");
  }
}

TEST_F(PackageAccessTest, DeflatesOnlyWhatGainsByItEvenWithinOneEntry) {
  // The noise run is 16 KiB and repeats 32 times. That distance lies within the 32 KiB window of
  // deflate, so the repeats would compress well if they were tried.
  constexpr std::size_t kSize = 512 * 1024;
  // This would shrink to nothing if deflate looked at it.
  const std::string run = test::Noise(kSize / 32);
  std::string noise;
  while (noise.size() < kSize) noise += run;
  const test::PackageItems items = {{"a", noise + std::string(kSize, 'x') + noise}};

  test::WritePackage(file_, items);
  // The two noise parts stay at full size, 1,048,576 bytes together, while the letters between
  // them must shrink: the file may not reach 1,310,720 bytes, though the content is 1,572,864.
  EXPECT_GT(*file_.Size(), 2 * kSize);
  EXPECT_LT(*file_.Size(), 2 * kSize + kSize / 2);
  EXPECT_EQ(test::ReadPackage(file_), items);
}

TEST_F(PackageAccessTest, PassesPicturesThroughWhateverTheyWouldGain) {
  const std::string flat(300'000, 'x');
  // The opening bytes alone decide: the same 300,000 letters without them must shrink below 3,000
  // bytes.
  for (const std::string start : {"\x89PNG\r\n\x1A\n", "\xFF\xD8\xFF\xE0", "\xFF\xD8\xFF\xDB"}) {
    EXPECT_GT(*test::WritePackage(file_, {{"a", start + flat}}).Size(), flat.size());
    EXPECT_EQ(ReadItem(u"a"), start + flat);
  }
  EXPECT_LT(*test::WritePackage(file_, {{"a", flat}}).Size(), flat.size() / 100);
}

TEST_F(PackageAccessTest, BothHeadersOfAnEntryHaveItsTrueSizes) {
  // Reads from the front, as a stream is read, and holds the directory against what it finds.
  Write(Path(u"walk.py"), R"(
import struct, zipfile, zlib
stream, directory = open("p.zip", "rb"), zipfile.ZipFile("p.zip")
for listed in directory.infolist():
    assert stream.tell() == listed.header_offset
    magic, flags, method, crc, packed, size, name = struct.unpack("<4s2xHH4xIIIH2x", stream.read(30))
    assert (magic, flags, method) == (b"PK\3\4", 0, listed.compress_type)
    assert (crc, packed, size) == (listed.CRC, listed.compress_size, listed.file_size)
    content = stream.read(name + packed)[name:]
    if method:
        inflater = zlib.decompressobj(-15)
        content = inflater.decompress(content)
        assert inflater.eof and not inflater.unused_data
    assert (zlib.crc32(content), len(content)) == (crc, size)
assert stream.read(4) == b"PK\1\2"
)");
  test::PackageItems items;
  // The sizes lie around 65,535, the most that one stored block of deflate can hold, and include
  // an empty entry. The second item of each size joins letters with noise, so that a single entry
  // has parts that gain and parts that do not.
  for (const std::size_t size : {0, 1, 8192, 65'535, 65'536, 65'537, 300'000}) {
    const std::string name = std::to_string(size);
    items.emplace_back("noise/" + name, test::Noise(size));
    items.emplace_back("gemischt/größe " + name, std::string(size, 'x') + test::Noise(size));
  }
  for (const Compression method : {Compression::kStored, Compression::kDeflated}) {
    test::WritePackage(file_, items, method);
    const auto walk = Shell("python3 walk.py && unzip -tq p.zip");
    EXPECT_EQ(walk.status, 0) << walk.err;
  }
}

TEST_F(PackageAccessTest, ReplacesTheFileOnlyOnCommit) {
  Write(file_, "earlier");
  // The round without a commit comes first: it must leave the earlier file for the second round to
  // find. Closing the package is not enough to replace it.
  for (const bool commit : {false, true}) {
    const auto package = Create();
    ASSERT_TRUE(Add(*package, u"a", "new") && package->Close());
    EXPECT_EQ(Read(file_), "earlier");
    EXPECT_TRUE(!commit || package->Commit());
  }
  EXPECT_EQ(ReadItem(u"a"), "new");
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("p.zip"));
}

TEST_F(PackageAccessTest, NoticesEveryFailedWrite) {
  auto& files = static_cast<FileSystem&>(host::Files());
  // The writer goes out of scope with each call, so a failed build also has to clear away its
  // draft, which the listing at the end checks.
  const auto build = [&] {
    const auto package = Create();
    return package && Add(*package, u"a", test::Noise(100'000)) && package->Commit();
  };
  ASSERT_TRUE(build());
  // The count is read before the next line writes the earlier file, so that it covers the good
  // build and not that write. The loop then lets a different write fail in each build.
  const std::int64_t writes = files.WriteCount();
  Write(file_, "earlier");
  for (std::int64_t failing = 1; failing <= writes; ++failing) {
    files.FailWrite(failing);
    EXPECT_FALSE(build()) << failing;
  }
  EXPECT_EQ(Read(file_), "earlier");
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("p.zip"));
}

TEST_F(PackageAccessTest, FailsOnATakenPathADroppedEntryAndTooManyEntries) {
  const auto twice = Create();
  EXPECT_TRUE(Add(*twice, u"a", "1") && twice->HasItem(u"a"));
  // Commit is reached only because the second Add fails, and it has to fail as well: a refused
  // entry spoils the whole package.
  EXPECT_FALSE(Add(*twice, u"a", "2") || twice->Commit());

  const auto dropped = Create();
  // The entry is dropped at the end of this statement without Close, so the package holds a
  // half-written entry and must not be committed.
  dropped->AddEntry(u"a", {})->Write("half");
  EXPECT_FALSE(dropped->Commit());

  const auto crowded = Create();
  int count = 1;
  // The number serves as a unique name, and count is always one more than the entries added here.
  // A refusal at 0xFFFE thus comes after 65,533 of them. In the 16-bit count of a ZIP end record,
  // 0xFFFF is the mark for ZIP64.
  while (const auto entry = crowded->AddEntry(IntegerText(count), {Compression::kStored})) {
    ASSERT_TRUE(entry->Close());
    ASSERT_LT(++count, 0xFFFF);
  }
  EXPECT_EQ(count, 0xFFFE);
  EXPECT_FALSE(crowded->Commit() || file_.Exists());
}

TEST_F(PackageAccessTest, NeverReadsADamagedItemAsSound) {
  const std::string text = "The tide turns at noon, and the tide turns again at midnight.";
  for (const Compression method : {Compression::kStored, Compression::kDeflated}) {
    const std::string sound = Read(test::WritePackage(file_, {{"a", text}}, method));
    for (std::size_t index = 0; index < sound.size(); ++index) {
      std::string damaged = sound;
      // A XOR with a value other than zero changes the byte at every index.
      damaged[index] ^= 0x15;
      Write(file_, damaged);
      // No answer counts as right, since value_or then puts in the text itself; only wrong bytes
      // fail. A change in a field that does not matter to the content may therefore still read
      // well.
      EXPECT_EQ(ReadItem(u"a").value_or(text), text) << "changed at " << index;
      Write(file_, sound.substr(0, index));
      EXPECT_EQ(ReadItem(u"a").value_or(text), text) << "cut at " << index;
    }
  }
}

TEST_F(PackageAccessTest, AnEntryTakesTheCrcThatItIsGivenForJustThatManyBytes) {
  const std::string bytes = test::Noise(100'000);
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  // Writes the same 100,000 bytes each time and varies only what is claimed of them beforehand.
  const auto add = [&](std::uint32_t givenCrc, std::size_t givenSize) {
    const auto package = Create();
    const auto entry =
        package->AddEntry(u"a", {.method = Compression::kStored,
                                 .digests = FileDigests{.crc32 = givenCrc, .size = givenSize}});
    return entry->Write(bytes) && entry->Close() && package->Commit();
  };
  for (const Compression method : {Compression::kStored, Compression::kDeflated}) {
    const auto package = Create();
    // The CRC is that of the noise, but the size fits the 5 bytes of "tides", so the writer has a
    // matching length and a wrong CRC.
    const auto entry = package->AddEntry(
        u"a", {.method = method, .digests = FileDigests{.crc32 = crc, .size = 5}});
    ASSERT_TRUE(entry->Write("tides") && entry->Close() && package->Commit());
    // The reader holds the item to the CRC, which the writer took as it was given.
    EXPECT_EQ(ReadItem(u"a"), std::nullopt);
  }
  ASSERT_TRUE(add(crc, bytes.size()));
  EXPECT_EQ(ReadItem(u"a"), bytes);
  EXPECT_EQ(Shell("unzip -tq p.zip").status, 0);

  Write(file_, "earlier");
  // With the right CRC, a size one below or one above the bytes written must fail and leave the
  // earlier file.
  EXPECT_FALSE(add(crc, bytes.size() - 1));
  EXPECT_FALSE(add(crc, bytes.size() + 1));
  EXPECT_EQ(Read(file_), "earlier");
}

TEST_F(PackageAccessTest, RefusesAPackageThatNamesAnItemTwice) {
  std::string bytes = Read(test::WritePackage(file_, {{"first", "1"}, {"other", "2"}}));
  // The directory lies behind the entries, so the last match of the name is the one in the
  // directory. Both names have 5 letters, which keeps every offset valid.
  Write(file_, bytes.replace(bytes.rfind("other"), 5, "first"));
  EXPECT_FALSE(host::Packages().OpenPackage(file_));
}

// Entries that share bytes would let a small file unpack to any size: many entries, under other
// names, can all lead to one stretch of deflated zeros.
TEST_F(PackageAccessTest, RefusesEntriesThatShareBytesOrDisagreeOnTheirNames) {
  // Entries are stored, so that their bytes can be found and patched as they are.
  const auto sound = [&](const test::PackageItems& items) {
    return Read(test::WritePackage(file_, items, Compression::kStored));
  };
  // Finds the name within the directory, goes back to the signature of its record, and sets the
  // 32-bit header offset at byte 42, lowest byte first. An offset of 0x1234 is written as 34 12 00
  // 00.
  const auto setOffset = [](std::string bytes, std::string_view name, std::size_t offset) {
    const std::size_t record = bytes.find("PK\1\2");
    const std::size_t entry = bytes.rfind("PK\1\2", bytes.find(name, record));
    for (int i = 0; i < 4; ++i) bytes[entry + 42 + i] = static_cast<char>(offset >> (8 * i));
    return bytes;
  };
  // The first match is the one in the local header, so the directory keeps the old name.
  const auto renameLocal = [](std::string bytes) {
    return bytes.replace(bytes.find("other"), 5, "otter");
  };
  // "inner" is stored whole inside "outer", so the directory can send it there.
  const std::string inner = sound({{"inner", "tide"}});
  // The search starts at 1 to pass the media type entry at 0 and find the header of "inner". The
  // next line takes everything from there to the directory.
  const std::size_t innerStart = inner.find("PK\3\4", 1);
  const std::string innerEntry = inner.substr(innerStart, inner.find("PK\1\2") - innerStart);
  const std::string nested = sound({{"outer", innerEntry}, {"inner", "tide"}});
  const std::string pair = sound({{"first", "tide"}, {"other", "ebb"}});

  // The patched offsets lead to real local headers, so a check of the signature alone would not
  // refuse them. The copy of "inner" within "outer" even has the right name, size and CRC, and
  // only the overlap gives it away.
  const std::tuple<const char*, std::string> cases[] = {
      {"two entries at one header", setOffset(pair, "other", pair.find("PK\3\4", 1))},
      {"an entry within another's data", setOffset(nested, "inner", nested.find(innerEntry))},
      {"a local header with another name", renameLocal(pair)},
  };
  for (const auto& [name, bytes] : cases) {
    Write(file_, bytes);
    EXPECT_FALSE(host::Packages().OpenPackage(file_)) << name;
    EXPECT_FALSE(brod::GetZipTotals(file_)) << name;
  }
  // Unpatched, the same archive is sound: data that merely looks like an entry is no reason to
  // refuse it.
  Write(file_, nested);
  EXPECT_EQ(ReadItem(u"inner"), "tide");
}

TEST_F(PackageAccessTest, ReadsEntriesWhoseSizesFollowTheirData) {
  Write(u"in/a.txt", "tide");
  Write(u"in/f/b.txt", std::string(3000, 'e'));
  Write(u"stream.py", R"(
import sys, zipfile
class Unseekable:
    def __init__(self, file): self.file = file
    def write(self, bytes): return self.file.write(bytes)
    def flush(self): pass
with open(sys.argv[1], "wb") as file:
    with zipfile.ZipFile(Unseekable(file), "w", zipfile.ZIP_DEFLATED) as package:
        package.write("in/a.txt", "a.txt")
        package.write("in/f/b.txt", "f/b.txt")
)");
  // Both write to a stream that cannot go back, and so put the sizes after each entry's data.
  const auto written =
      Shell("python3 stream.py python.zip && cd in && zip -q -r - a.txt f | cat > ../zip.zip");
  ASSERT_EQ(written.status, 0) << written.err;
  for (const WideView name : {u"python.zip", u"zip.zip"}) {
    const auto package = host::Packages().OpenPackage(Path(name));
    ASSERT_TRUE(package) << ToUtf8(name);
    // Each item is held against the source file under in, not against what the other tool reads
    // back.
    for (const WideView path : {u"a.txt", u"f/b.txt"}) {
      const auto item = package->OpenItem(path);
      EXPECT_TRUE(item && ReadRest(*item, std::string::npos) == Read(Path(u"in") / path))
          << ToUtf8(name) << " " << ToUtf8(path);
    }
  }
}

TEST_F(PackageAccessTest, ReadsWhatOtherWritersMakeWithZip64Records) {
  const test::PackageItems items = {{"Vellum.xml", "<vellum/>"},
                                    {"StackResources/asset_P1.png", test::Noise(70'000)},
                                    {"StackResources/text.txt", std::string(90'000, 't')},
                                    {"empty", ""}};
  test::WritePackage(file_, items);
  // The totals of the plain package are the measure for both rewritten ones. In the zip command,
  // -D leaves out entries for folders, which the plain package does not have.
  const auto totals = brod::GetZipTotals(file_);
  ASSERT_TRUE(totals);
  // Info-ZIP's -fz gives each entry ZIP64 sizes; Python, made to think every number large, adds
  // ZIP64 offsets in the directory and a ZIP64 end record, as for an archive beyond 4 GiB.
  Write(u"rewrite.py", test::kZip64Rewriter);
  const auto rewritten = Shell(
      "mkdir unpacked && cd unpacked && unzip -q ../p.zip && zip -q -X -D -fz -r ../zip.zip "
      "mimetype . && cd .. && python3 rewrite.py p.zip python.zip");
  ASSERT_EQ(rewritten.status, 0) << rewritten.err;
  Write(Path(u"zip64.py"), R"(
import sys, zipfile
zipfile.ZipFile(sys.argv[1]).testzip()
print(all(item.extra.startswith(b"\x01\x00") for item in zipfile.ZipFile(sys.argv[1]).infolist()))
)");

  for (const WideView name : {u"zip.zip", u"python.zip"}) {
    const LXFile other = Path(name);
    // Makes sure that the samples test what they should: each entry's extra data has to begin with
    // the ZIP64 tag, 1 as two bytes with the lowest first.
    EXPECT_EQ(Shell("python3 zip64.py " + ToUtf8(name)).out, "True\n") << "no ZIP64 sizes";
    const auto package = host::Packages().OpenPackage(other);
    ASSERT_TRUE(package) << other.Native();
    for (const auto& [path, bytes] : items) {
      const auto item = package->OpenItem(FromUtf8(path));
      EXPECT_TRUE(item && ReadRest(*item, std::string::npos) == bytes) << path;
    }
    const auto otherTotals = brod::GetZipTotals(other);
    ASSERT_TRUE(otherTotals) << other.Native();
    EXPECT_EQ(otherTotals->entryCount, totals->entryCount);
    EXPECT_EQ(otherTotals->uncompressedSize, totals->uncompressedSize);
  }
}

}  // namespace
}  // namespace headless
