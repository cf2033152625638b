#pragma once

// The generated assets that an export keeps in a folder that its caller names.

#include <map>
#include <vector>

#include "host/error_code.h"
#include "host/lx_file.h"
#include "host/run_inputs.h"
#include "host/temporary_files.h"

namespace brod {

/// Lists, in the kept folder, what exports have put there, each by its size and time, so that a
/// later export replaces those files and no other. Viewers never see it.
inline constexpr WideView kGeneratedAssetsRecordName = u".broadsheet-generated";

/// Copies that an export will make once its packages are in place.
class KeptAssets {
 public:
  /// Plans to copy every file below `source` (as an asset folder is read, and but for what is in
  /// `leftOut`) to the same place below `folder`. Refuses, naming the file and writing nothing, a
  /// `folder` that may not be written into (`kCannotCopyFileErr`, with the system's reason), a
  /// target that `inputs` holds (`kOutputIsInput`), that is no file, or that is a file that the
  /// record does not list as it stands now (`kGeneratedAssetTakenErr`): the user put it there.
  static ErrorCode Plan(const LXFile& source, const LXFile& folder, const LXFile& leftOut,
                        const RunInputs& inputs, KeptAssets& plan);

  /// Makes the copies beside their places, with a record that lists them and those of earlier
  /// exports that are still as they were left, so that what may fail for want of room fails
  /// before the packages take their places. A failure names the file and leaves the folder's
  /// files as they were. Nothing to do for a plan that was never made.
  ErrorCode Prepare();
  /// Puts what `Prepare` made in place all at once. A failure leaves the folder's files as they
  /// were.
  ErrorCode Place();

  bool IsEmpty() const { return copies_.empty(); }

 private:
  struct Stamp {
    std::uint64_t size = 0;
    std::int64_t microseconds = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  using Record = std::map<WideString, Stamp>;

  static Record ReadRecord(const LXFile& folder);
  static std::optional<Stamp> StampOf(const LXFile& file);
  static std::string RecordText(const Record& record);

  LXFile folder_;
  /// Relative paths, each folder before what it holds.
  std::vector<WideString> folders_;
  std::vector<std::pair<LXFile, WideString>> copies_;
  Record record_;
  /// The copies and the record, once they are made.
  std::vector<ReplacementFile> drafts_;
};

}  // namespace brod
