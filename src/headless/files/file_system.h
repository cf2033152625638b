#pragma once

#include <functional>

#include "headless/files/held_entries.h"
#include "headless/files/standard_folders.h"
#include "host/file_system.h"

namespace headless {

class FileSystem final : public CTWUnknown<IFileSystem> {
 public:
  FileSystem(ITWUnknown& object, StandardFolders folders)
      : CTWUnknown(object), folders_(std::move(folders)) {}

  /// Makes the `n`-th write from now on fail, counting from 1 over all streams; closing a written
  /// stream counts as a write. 0 takes it back.
  void FailWrite(std::int64_t n) { failingWrite_ = n > 0 ? writeCount_ + n : 0; }
  std::int64_t WriteCount() const { return writeCount_; }
  /// Makes the `n`-th rename from now on fail, counting from 1; 0 takes it back.
  void FailRename(std::int64_t n) { failingRename_ = n > 0 ? renameCount_ + n : 0; }
  /// Makes `folder` count as a server volume, whatever it is on.
  void AddServerVolume(LXFile folder) { serverVolumes_.push_back(std::move(folder)); }

  std::unique_ptr<ITWStream> OpenRead(const LXFile& file) override;
  std::unique_ptr<ITWStream> OpenWrite(const LXFile& file) override;
  bool CreateFolder(const LXFile& folder) override;
  bool Remove(const LXFile& file) override;
  bool Rename(const LXFile& from, const LXFile& to) override;
  bool Copy(const LXFile& from, const LXFile& to) override;
  LXFile CreateUniqueFolder(const LXFile& parent, WideView prefix) override;
  LXFile CreateUniqueFile(const LXFile& parent, WideView prefix, WideView suffix) override;
  LXFile CreateUniqueLink(const LXFile& file, WideView prefix, WideView suffix) override;
  void RemoveAbandoned(const LXFile& folder, WideView prefix) override {
    HeldEntries::RemoveAbandoned(folder, prefix);
  }
  std::optional<std::vector<LXFile>> List(const LXFile& folder) const override;
  bool IsOnServerVolume(const LXFile& file) const override;
  LXFile GetAppFolder() const override { return folders_.application; }
  LXFile GetAppRoamingDataFolder() const override { return folders_.settings; }
  LXFile GetTemporaryFolder() const override { return folders_.temporary; }

 private:
  /// Makes names with `create` until it makes one that nothing has.
  LXFile CreateUnique(const LXFile& parent, WideView prefix, WideView suffix,
                      const std::function<bool(const std::string&)>& create,
                      bool noteFailure = true);

  StandardFolders folders_;
  std::vector<LXFile> serverVolumes_;
  HeldEntries held_;
  std::int64_t writeCount_ = 0;
  std::int64_t failingWrite_ = 0;
  std::int64_t renameCount_ = 0;
  std::int64_t failingRename_ = 0;
};

}  // namespace headless
