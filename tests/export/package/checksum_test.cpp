/*
 * Checks MD5 hashing from single strings up to whole packages. HexOf runs on Md5, which the first
 * tests pin to published examples and to the md5sum tool, and the later tests then use it as their
 * yardstick for the background thread, folders and packages. Folder and package checksums cover
 * chosen content in a fixed order, and a failure gives no value.
 */
#include "export/package/checksum.h"

#include "export/package/background_md5.h"
#include "support/host_test.h"
#include "support/packages.h"

namespace brod {
namespace {

using ChecksumTest = test::HostTest;

WideString HexOf(std::string_view bytes) {
  Md5 digest;
  digest.Update(bytes);
  return digest.Finish(DigestText::kHex);
}

TEST_F(ChecksumTest, GivesTheDigestsOfTheStandardsOwnExamples) {
  const std::pair<std::string_view, std::u16string_view> kExamples[] = {
      {"", u"d41d8cd98f00b204e9800998ecf8427e"},
      {"a", u"0cc175b9c0f1b6a831c399e269772661"},
      {"abc", u"900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", u"c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       u"d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       u"57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [text, digest] : kExamples) EXPECT_EQ(HexOf(text), digest) << text;
}

TEST_F(ChecksumTest, GivesOneDigestHoweverTheBytesAreCut) {
  const std::string noise = test::Noise(1000);
  const WideString whole = HexOf(noise);
  // MD5 works in blocks of 64 bytes and pads with at least nine more, so 55 bytes still fit one
  // block and 56 need a second; 119 and 120 repeat this one block later. A cut at 0 makes the
  // first update empty.
  for (const std::size_t cut : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 999}) {
    Md5 digest;
    digest.Update(std::string_view(noise).substr(0, cut));
    digest.Update(std::string_view(noise).substr(cut));
    EXPECT_EQ(digest.Finish(DigestText::kHex), whole) << "cut at " << cut;
  }
}

TEST_F(ChecksumTest, IsMd5InBothForms) {
  Md5 digest;
  digest.Update("a");
  digest.Update("bc");
  EXPECT_EQ(digest.Finish(DigestText::kHex), u"900150983cd24fb0d6963f7d28e17f72");
  // No bytes are added between the two calls of Finish, but this is not the Base64 form of the
  // digest above, so Finish does not simply repeat its result.
  EXPECT_EQ(digest.Finish(DigestText::kBase64), u"1B2M2Y8AsgTpgAmY7PhCfg==");

  const LXFile file = Write(u"large", test::Noise(600'001));
  EXPECT_EQ(ComputeFileChecksum(file, DigestText::kHex),
            FromUtf8(Shell("md5sum large").out.substr(0, 32)));
  // Path() is the test's folder and not a file, so there is nothing to read and no checksum.
  EXPECT_FALSE(ComputeFileChecksum(Path(), DigestText::kHex));
}

TEST_F(ChecksumTest, HashesOnAThreadOfItsOwnAsItWouldHere) {
  constexpr std::size_t kMebibyte = std::size_t{1} << 20;
  // Across the ends of the thread's chunks, and in pieces that fit none of them.
  const std::string noise = test::Noise(6 * kMebibyte + 7);
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, kMebibyte - 1, kMebibyte,
                                   kMebibyte + 1, 6 * kMebibyte + 7}) {
    for (const std::size_t piece : {std::size_t{65'536}, std::size_t{1'000'003}}) {
      BackgroundMd5 digest;
      for (std::size_t at = 0; at < length; at += piece) {
        // The last piece is shortened to end at `length`, as the noise goes on beyond it. With a
        // length of 0 there is no update at all, and Finish must still give a digest.
        digest.Update(std::string_view(noise).substr(at, std::min(piece, length - at)));
      }
      EXPECT_EQ(FormatDigest(digest.Finish(), DigestText::kHex), HexOf(noise.substr(0, length)))
          << length << " bytes in pieces of " << piece;
    }
  }
  // A copy that fails or is cancelled drops its digest, with bytes still on their way.
  BackgroundMd5 dropped;
  // It is declared after `noise` and so destroyed before it, which keeps the bytes valid while the
  // thread is being stopped.
  dropped.Update(noise);
}

// In canonical form names, attributes and text are joined with outer spaces trimmed: a, b and c,
// then é. The lastUpdated attribute and the whole date element are dropped, and overlayAsset gives
// its name, d and e but not its text f.
constexpr char kIndex[] =
    "<a b=' c ' lastUpdated='1'>\n <date><x/></date> é <overlayAsset d='e'>f</overlayAsset></a>";
const std::string kCanonicalIndex = "abcéoverlayAssetde";

TEST_F(ChecksumTest, HashesAFolderCanonicallyInPathOrder) {
  const LXFile folder = Path(u"META-INF/article");
  Write(folder / u"z", "last");
  Write(folder / u"sub/Vellum.xml", kIndex);
  Write(folder / u"META-INF/encryption.xml", "skipped");
  // Files are taken by path, so sub/Vellum.xml comes before z although z was written first.
  // META-INF is skipped only inside the folder; the one in the folder's own path does no harm.
  EXPECT_EQ(ComputeFolderChecksum(folder), HexOf(kCanonicalIndex + "last"));

  EXPECT_FALSE(ComputeFolderChecksum(folder / u"z"));
  Write(folder / u"Vellum.xml", "<open>");
  // An index that cannot be parsed makes the whole checksum fail instead of being passed over.
  EXPECT_FALSE(ComputeFolderChecksum(folder));
}

TEST_F(ChecksumTest, HashesAPackageInItsOwnOrder) {
  const LXFile file = test::WritePackage(
      Path(u"p.zip"),
      {{"z", "first"}, {"META-INF/x", "skipped"}, {"d/", ""}, {"d/Vellum.xml", kIndex}});
  const std::string start = "application/vnd.orvex.vellum+zipfirst";
  // Entries are hashed in the order of the archive, z before d/Vellum.xml, after the media type.
  // META-INF is skipped and a folder entry adds nothing. Raw mode differs only in taking the index
  // byte for byte.
  EXPECT_EQ(ComputePackageChecksumCanonical(file), HexOf(start + kCanonicalIndex));
  EXPECT_EQ(ComputePackageChecksum(file, ChecksumMode::kRaw), HexOf(start + kIndex));

  std::string bytes = Read(file);
  // Spoils the signature of the last entry's local header. Two bytes replace two, so all offsets
  // in the archive still hold and only that entry is unreadable.
  Write(file, bytes.replace(bytes.rfind("PK\3\4"), 2, "??"));
  EXPECT_FALSE(ComputePackageChecksum(file, ChecksumMode::kRaw));
}

}  // namespace
}  // namespace brod
