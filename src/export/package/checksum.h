#pragma once

// MD5 digests of what an export delivers. Each function answers nothing when its input is missing,
// is of the wrong kind or cannot be read in full.

#include <optional>
#include <string_view>

#include "host/digests.h"
#include "host/lx_file.h"

namespace brod {

/// 32 lower-case hexadecimal digits, or 24 characters of base64.
enum class DigestText { kHex, kBase64 };

WideString FormatDigest(const Md5Digest& digest, DigestText form);

/// A digest that is fed piece by piece, and read as text.
class Md5 : public Md5Hasher {
 public:
  using Md5Hasher::Finish;
  /// Starts afresh.
  WideString Finish(DigestText form) { return FormatDigest(Finish(), form); }
};

enum class ChecksumMode {
  /// Byte for byte.
  kRaw,
  /// "Vellum.xml" counts without its layout, its times and the content of its overlay assets, so
  /// that an unchanged article keeps its digest from one export to the next.
  kCanonical,
};

std::optional<WideString> ComputeFileChecksum(const LXFile& file, DigestText form);

// These are hexadecimal, and leave out what is in "META-INF".

/// Of every file below `folder`, canonically, in the order of their paths.
std::optional<WideString> ComputeFolderChecksum(const LXFile& folder);
/// Of every item, in the package's order.
std::optional<WideString> ComputePackageChecksum(const LXFile& packageFile, ChecksumMode mode);

inline std::optional<WideString> ComputePackageChecksumCanonical(const LXFile& packageFile) {
  return ComputePackageChecksum(packageFile, ChecksumMode::kCanonical);
}

}  // namespace brod
