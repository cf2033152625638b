#include "export/package/checksum.h"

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

TEST_F(ChecksumTest, IsMd5InBothForms) {
  Md5 digest;
  digest.Update("a");
  digest.Update("bc");
  EXPECT_EQ(digest.Finish(DigestText::kHex), u"900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(digest.Finish(DigestText::kBase64), u"1B2M2Y8AsgTpgAmY7PhCfg==");

  const LXFile file = Write(u"large", test::Noise(600'001));
  EXPECT_EQ(ComputeFileChecksum(file, DigestText::kHex),
            FromUtf8(Shell("md5sum large").out.substr(0, 32)));
  EXPECT_FALSE(ComputeFileChecksum(Path(), DigestText::kHex));
}

constexpr char kIndex[] =
    "<a b=' c ' lastUpdated='1'>\n <date><x/></date> é <overlayAsset d='e'>f</overlayAsset></a>";
const std::string kCanonicalIndex = "abcéoverlayAssetde";

TEST_F(ChecksumTest, HashesAFolderCanonicallyInPathOrder) {
  const LXFile folder = Path(u"META-INF/article");
  Write(folder / u"z", "last");
  Write(folder / u"sub/Vellum.xml", kIndex);
  Write(folder / u"META-INF/encryption.xml", "skipped");
  EXPECT_EQ(ComputeFolderChecksum(folder), HexOf(kCanonicalIndex + "last"));

  EXPECT_FALSE(ComputeFolderChecksum(folder / u"z"));
  Write(folder / u"Vellum.xml", "<open>");
  EXPECT_FALSE(ComputeFolderChecksum(folder));
}

TEST_F(ChecksumTest, HashesAPackageInItsOwnOrder) {
  const LXFile file = test::WritePackage(
      Path(u"p.zip"),
      {{"z", "first"}, {"META-INF/x", "skipped"}, {"d/", ""}, {"d/Vellum.xml", kIndex}});
  const std::string start = "application/vnd.orvex.vellum+zipfirst";
  EXPECT_EQ(ComputePackageChecksumCanonical(file), HexOf(start + kCanonicalIndex));
  EXPECT_EQ(ComputePackageChecksum(file, ChecksumMode::kRaw), HexOf(start + kIndex));

  std::string bytes = Read(file);
  Write(file, bytes.replace(bytes.rfind("PK\3\4"), 2, "??"));
  EXPECT_FALSE(ComputePackageChecksum(file, ChecksumMode::kRaw));
}

}  // namespace
}  // namespace brod
