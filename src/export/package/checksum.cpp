#include "export/package/checksum.h"

#include <algorithm>

#include "export/package/package_names.h"
#include "host/file_system.h"
#include "host/package_library.h"
#include "shared/xml_reading.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

bool IsExcludedName(WideView name) { return name == u"date" || name == u"lastUpdated"; }

void HashTrimmedText(WideView text, Md5& digest) { digest.Update(ToUtf8(StripWhiteSpace(text))); }

void HashManifestElement(const XMLNode& node, Md5& digest) {
  if (IsExcludedName(node.name)) return;
  HashTrimmedText(node.name, digest);
  HashTrimmedText(node.value, digest);
  for (const XMLAttribute& attribute : node.attributes) {
    if (IsExcludedName(attribute.name)) continue;
    HashTrimmedText(attribute.name, digest);
    HashTrimmedText(attribute.value, digest);
  }
  if (node.name == u"overlayAsset") return;
  for (const XMLNode& child : node.children) HashManifestElement(child, digest);
}

bool HashManifestStream(ITWStream& stream, Md5& digest) {
  const auto root = ParseXmlStream(stream);
  if (root) HashManifestElement(*root, digest);
  return root && !stream.Failed();
}

bool HashStream(ITWStream& stream, Md5& digest) {
  const auto block = std::make_unique_for_overwrite<char[]>(kStreamBlockSize);
  while (const std::size_t count = stream.Read({block.get(), kStreamBlockSize})) {
    digest.Update({block.get(), count});
  }
  return !stream.Failed();
}

/// `stream` is null when `path` could not be opened.
bool HashContent(const std::unique_ptr<ITWStream>& stream, const KPath& path, ChecksumMode mode,
                 Md5& digest) {
  if (!stream) return false;
  const bool canonical = mode == ChecksumMode::kCanonical && path.Name() == kLegacyIndexName;
  return canonical ? HashManifestStream(*stream, digest) : HashStream(*stream, digest);
}

}  // namespace

namespace brod_checksum {

/// Feeds each item that it is shown to one digest, and ends the walk at the first failure.
class UCFPackageMD5Processor final : public zql::PackageAccess::ItemCallback {
 public:
  UCFPackageMD5Processor(zql::PackageReader& package, ChecksumMode mode)
      : package_(package), mode_(mode) {}

  bool OnItem(WideView path) override {
    const bool skipped = path.empty() || path.ends_with(u'/') ||
                         path.substr(0, path.find(u'/')) == zql::kContainerFolder;
    return skipped || HashContent(package_.OpenItem(path), KPath(path), mode_, digest_);
  }

  WideString Finish() { return digest_.Finish(DigestText::kHex); }

 private:
  zql::PackageReader& package_;
  Md5 digest_;
  ChecksumMode mode_;
};

}  // namespace brod_checksum

std::optional<WideString> ComputeFileChecksum(const LXFile& file, DigestText form) {
  Md5 digest;
  const auto stream = host::Files().OpenRead(file);
  if (!stream || !HashStream(*stream, digest)) return std::nullopt;
  return digest.Finish(form);
}

std::optional<WideString> ComputeFolderChecksum(const LXFile& folder) {
  auto files = host::ListRecursively(folder);
  if (!files) return std::nullopt;
  std::ranges::sort(*files);

  Md5 digest;
  for (const LXFile& file : *files) {
    const WideString pathBelow = RelativePathUnder(folder, file).value_or(KPath()).Path();
    if (file.IsFolder() || pathBelow.find(zql::kContainerFolder) != WideString::npos) continue;
    if (!HashContent(host::Files().OpenRead(file), file, ChecksumMode::kCanonical, digest)) {
      return std::nullopt;
    }
  }
  return digest.Finish(DigestText::kHex);
}

std::optional<WideString> ComputePackageChecksum(const LXFile& packageFile, ChecksumMode mode) {
  const auto package = host::Packages().OpenPackage(packageFile);
  if (!package) return std::nullopt;
  brod_checksum::UCFPackageMD5Processor processor(*package, mode);
  if (!package->WalkItems(processor)) return std::nullopt;
  return processor.Finish();
}

}  // namespace brod
