#include "export/package/packager_output.h"

#include "export/package/background_md5.h"
#include "export/package/checksum.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/progress.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

/// Hands the file to `take` block by block. Answers `failure` when it cannot be read in full or
/// `take` answers false.
ErrorCode ReadBlocks(const LXFile& file, ErrorCode failure,
                     const std::function<bool(std::string_view)>& take) {
  const auto stream = host::Files().OpenRead(file);
  if (!stream) return failure;
  const auto block = std::make_unique_for_overwrite<char[]>(kStreamBlockSize);
  while (const std::size_t count = stream->Read({block.get(), kStreamBlockSize})) {
    BROD_TRY(host::CheckCancelled());
    if (!take({block.get(), count})) return failure;
  }
  return stream->Failed() ? failure : kSuccess;
}

/// A file this long is hashed on a thread of its own while it is copied. For a shorter one the
/// thread would cost about as much as it saves.
constexpr std::uint64_t kLongFile = std::uint64_t{8} << 20;

/// The MD5 of a file's bytes as they are stored.
class StoredBytesMd5 {
 public:
  explicit StoredBytesMd5(std::uint64_t size) {
    if (size >= kLongFile) background_.emplace();
  }

  void Update(std::string_view bytes) {
    background_ ? background_->Update(bytes) : here_.Update(bytes);
  }
  Md5Digest Finish() { return background_ ? background_->Finish() : here_.Finish(); }

 private:
  Md5Hasher here_;
  std::optional<BackgroundMd5> background_;
};

ErrorCode RequireSameBytes(const LXFile& a, const LXFile& b, ErrorCode failure) {
  if (a.IsSameAs(b)) return kSuccess;
  const auto other = host::Files().OpenRead(b);
  if (!other) return failure;
  bool differ = a.Size() != b.Size();
  std::string otherBlock;
  const ErrorCode read = differ ? failure : ReadBlocks(a, failure, [&](std::string_view block) {
    otherBlock.resize(block.size());
    differ = other->Read(otherBlock) != block.size() || otherBlock != block;
    return !differ;
  });
  // Both are named, for the user to rename one of them.
  if (differ) return ErrorUtils::TWFailWithSubject(failure, b.Path() + u" and " + a.Path());
  return read;
}

}  // namespace

ErrorCode PackagerOutput::AddFile(const LXFile& source, const WideString& relativePath,
                                  zql::Compression compression) {
  if (!source.Exists()) return kSuccess;
  if (!IsContainedPath(relativePath) || relativePath.ends_with(u'/')) return refusal_;
  if (const auto taken = sources_.find(relativePath); taken != sources_.end()) {
    return RequireSameBytes(source, taken->second, kCannotAddToPackageErr);
  }

  PackagedFileRecord record{source, relativePath};
  // Nothing need be hashed when the host wrote the file and knows its digests.
  const KnownDigests known =
      options_.takeDigests ? host::Files().GetWrittenDigests(source) : std::nullopt;
  std::optional<StoredBytesMd5> digest;
  if (options_.takeDigests && !known) digest.emplace(source.Size().value_or(0));
  BROD_TRY(Store(source, relativePath, compression, known, [&](std::string_view block) {
    record.length += block.size();
    if (digest) digest->Update(block);
  }));
  // The file has changed since the host answered, and the digest is not that of what was stored.
  if (known && record.length != known->size) return refusal_;
  if (options_.takeDigests) {
    record.md5 = FormatDigest(known ? known->md5 : digest->Finish(), DigestText::kBase64);
  }
  RecordPackagedFile(std::move(record));
  return kSuccess;
}

void PackagerOutput::RecordPackagedFile(PackagedFileRecord record) {
  sources_.emplace(record.relativePath, record.source);
  records_.push_back(std::move(record));
}

PackagerOutputUCF::PackagerOutputUCF(zql::PackageWriter& package, Options options)
    : PackagerOutput(options, kCannotAddToPackageErr), package_(package) {}

ErrorCode PackagerOutputUCF::Store(const LXFile& source, const WideString& relativePath,
                                   zql::Compression compression, const KnownDigests& digests,
                                   const BlockObserver& onBlock) {
  // The package has items of its own, which no record knows of.
  if (package_.HasItem(relativePath)) return kCannotAddToPackageErr;
  return AddFileToPackage(package_, source, relativePath,
                          {.method = compression,
                           .showProgress = ShowsProgress(),
                           .onBlock = onBlock,
                           .digests = digests});
}

PackagerOutputDirectory::PackagerOutputDirectory(LXFile targetFolder, EarlierFiles earlierFiles,
                                                 const RunInputs& inputs, Options options)
    : PackagerOutput(options, kCannotCopyFileErr),
      targetFolder_(std::move(targetFolder)),
      earlierFiles_(earlierFiles),
      inputs_(inputs) {}

ErrorCode PackagerOutputDirectory::Store(const LXFile& source, const WideString& relativePath,
                                         zql::Compression /*compression*/,
                                         const KnownDigests& /*digests*/,
                                         const BlockObserver& onBlock) {
  const LXFile destination = targetFolder_ / relativePath;
  const bool mustStay = earlierFiles_ == EarlierFiles::kFail && destination.Exists();
  if (mustStay || source.IsSameAs(destination)) {
    BROD_TRY(RequireSameBytes(source, destination, kCannotCopyFileErr));
    return ReadBlocks(source, kCannotCopyFileErr, [&](std::string_view block) {
      onBlock(block);
      return true;
    });
  }

  BROD_TRY(inputs_.CheckOutput(destination));
  if (!host::Files().CreateFolder(destination.Parent())) return kCannotCreateFolderErr;
  ReplacementFile copy(destination);
  const auto stream = host::Files().OpenWrite(copy.Path());
  if (!stream) return kCannotCopyFileErr;
  BROD_TRY(ReadBlocks(source, kCannotCopyFileErr, [&](std::string_view block) {
    onBlock(block);
    return stream->Write(block);
  }));
  return stream->Close() && copy.Commit() ? kSuccess : kCannotCopyFileErr;
}

}  // namespace brod
