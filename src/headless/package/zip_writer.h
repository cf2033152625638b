#pragma once

#include <minizip/zip.h>

#include <set>
#include <vector>

#include "host/package_library.h"
#include "host/temporary_files.h"

namespace headless {

/// Writes plain ZIP: no ZIP64, no extra fields, and no flags, so names are UTF-8 without saying so.
class ZipWriter final : public zql::PackageWriter {
 public:
  /// Has failed from the start when nothing can be written beside `file`.
  explicit ZipWriter(const LXFile& file);
  ~ZipWriter() override;

  bool HasItem(WideView path) const override { return names_.contains(ToUtf8(path)); }
  std::unique_ptr<ITWStream> AddEntry(WideView path, const zql::EntryInfo& info) override;
  bool Failed() const override { return failed_; }
  bool Close() override;
  bool Commit() override { return Close() && draft_.Commit(); }

 private:
  class Entry;

  /// Where an entry's headers are: one in the file, and one from the start of the directory.
  struct Placement {
    std::uint64_t headerOffset = 0;
    std::uint64_t directoryOffset = 0;
    std::uint64_t compressedSize = 0;
  };

  /// minizip writes the headers but never sees the entries' bytes, so it cannot count them.
  bool WriteCompressedSizes(std::uint64_t directoryStart);

  /// Makes the package fail unless `succeeded` and it is within ZIP's limits. True while it is
  /// sound.
  bool Check(bool succeeded);

  ReplacementFile draft_;
  std::unique_ptr<ITWStream> stream_;
  zipFile zip_ = nullptr;
  std::set<std::string> names_;
  std::vector<Placement> placements_;
  /// What closing will add to the file.
  std::uint64_t directorySize_;
  bool entryOpen_ = false;
  bool failed_ = false;
};

}  // namespace headless
