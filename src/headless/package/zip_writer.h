#pragma once

#include <minizip/zip.h>

#include <set>
#include <vector>

#include "host/package_library.h"
#include "host/temporary_files.h"

namespace headless {

/// Writes plain ZIP: no ZIP64, no extra fields, and no flags, so names are UTF-8 without saying so.
///
/// minizip writes the headers and the directory. An entry's bytes go past it, straight to the file,
/// because it keeps to one level for a whole entry and copies stored bytes one at a time. It
/// therefore gives every entry a compressed size of 0, which `Close` corrects in both headers.
class ZipWriter final : public zql::PackageWriter {
 public:
  /// Has failed from the start when nothing can be written beside `file`.
  explicit ZipWriter(const LXFile& file);
  ~ZipWriter() override;

  bool HasItem(WideView path) const override { return names_.contains(ToUtf8(path)); }
  std::size_t ItemCount() const override { return names_.size(); }
  std::unique_ptr<ITWStream> AddEntry(WideView path, const zql::EntryInfo& info) override;
  bool Failed() const override { return failed_; }
  bool Close() override;
  const LXFile& Draft() const override { return draft_.Path(); }
  bool Commit() override { return Close() && draft_.Commit(); }

 private:
  class Entry;

  /// An entry's compressed size, and the two headers that must be given it.
  struct SizeCorrection {
    /// From the start of the file.
    std::uint64_t localHeader = 0;
    /// From the start of the directory.
    std::uint64_t directoryHeader = 0;
    std::uint64_t compressedSize = 0;
  };

  bool WriteDirectory();
  bool CorrectSizeAt(std::uint64_t position, std::uint64_t size);

  /// Whether the package would need no ZIP64 record if it ended here.
  bool FitsPlainZip() const;
  /// Makes the package fail unless `succeeded`. True while it is sound.
  bool Check(bool succeeded);

  ReplacementFile draft_;
  std::unique_ptr<ITWStream> stream_;
  zipFile zip_ = nullptr;
  std::set<std::string> names_;
  /// One for each entry; the last is that of the open one.
  std::vector<SizeCorrection> corrections_;
  /// Of the headers that closing will add to the file.
  std::uint64_t directorySize_ = 0;
  bool entryOpen_ = false;
  bool failed_ = false;
};

}  // namespace headless
