#pragma once

#include <functional>
#include <map>
#include <vector>

#include "host/error_code.h"
#include "host/package_library.h"
#include "host/run_inputs.h"

namespace brod {

/// A file that has arrived in an output.
struct PackagedFileRecord {
  LXFile source;
  WideString relativePath;
  /// The count and the base64 MD5 digest of the bytes that were stored.
  std::uint64_t length = 0;
  WideString md5{};
};

/// Where an article's files go.
class PackagerOutput : Pinned {
 public:
  struct Options {
    bool showProgress = false;
    /// The digests take longer than the copying, and only a manifest needs them. The host knows
    /// those of the files that it wrote; a long file is hashed on a thread of its own.
    bool takeDigests = false;
  };

  virtual ~PackagerOutput() = default;

  /// Stores `source` under `relativePath`, unless it does not exist or that path has the same bytes
  /// already. Other bytes under a path that is taken are `kCannotAddToPackageErr`. A path that
  /// leads out of the output is refused. May answer `kCancel`.
  ErrorCode AddFile(const LXFile& source, const WideString& relativePath,
                    zql::Compression compression = zql::Compression::kDeflated);

  /// In the order of arrival.
  const std::vector<PackagedFileRecord>& Records() const { return records_; }
  bool HasFile(WideView relativePath) const { return sources_.contains(relativePath); }
  bool ShowsProgress() const { return options_.showProgress; }

 protected:
  using BlockObserver = std::function<void(std::string_view)>;
  /// What the host knows of a source that it wrote, for an output that can use it.
  using KnownDigests = std::optional<FileDigests>;

  /// `refusal` is the code for a file that this kind of output cannot store.
  PackagerOutput(Options options, ErrorCode refusal) : options_(options), refusal_(refusal) {}

 private:
  /// Shows all of the file's bytes to `onBlock`, once.
  virtual ErrorCode Store(const LXFile& source, const WideString& relativePath,
                          zql::Compression compression, const KnownDigests& digests,
                          const BlockObserver& onBlock) = 0;
  void RecordPackagedFile(PackagedFileRecord record);

  Options options_;
  ErrorCode refusal_;
  std::vector<PackagedFileRecord> records_;
  std::map<WideString, LXFile, std::less<>> sources_;
};

/// Adds items to a package, which its maker closes.
class PackagerOutputUCF final : public PackagerOutput {
 public:
  PackagerOutputUCF(zql::PackageWriter& package, Options options);

 private:
  ErrorCode Store(const LXFile& source, const WideString& relativePath,
                  zql::Compression compression, const KnownDigests& digests,
                  const BlockObserver& onBlock) override;

  zql::PackageWriter& package_;
};

/// Copies files into a folder, each in one step.
class PackagerOutputDirectory final : public PackagerOutput {
 public:
  /// What to do about a file from before that is in the way and has other bytes.
  enum class EarlierFiles { kReplace, kFail };

  /// No file that is to be replaced may be one of `inputs`, which must outlive this.
  PackagerOutputDirectory(LXFile targetFolder, EarlierFiles earlierFiles, const RunInputs& inputs,
                          Options options);

 private:
  ErrorCode Store(const LXFile& source, const WideString& relativePath,
                  zql::Compression compression, const KnownDigests& /*digests*/,
                  const BlockObserver& onBlock) override;

  LXFile targetFolder_;
  EarlierFiles earlierFiles_;
  const RunInputs& inputs_;
};

/// Stores nothing, and so learns which files an article is made of before any is written.
class PackagerOutputInventory final : public PackagerOutput {
 public:
  /// `refusal` is that of the output that is to follow.
  explicit PackagerOutputInventory(ErrorCode refusal) : PackagerOutput({}, refusal) {}

 private:
  ErrorCode Store(const LXFile& /*source*/, const WideString& /*relativePath*/,
                  zql::Compression /*compression*/, const KnownDigests& /*digests*/,
                  const BlockObserver& /*onBlock*/) override {
    return kSuccess;
  }
};

}  // namespace brod
