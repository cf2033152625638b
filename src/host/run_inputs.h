#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "host/error_code.h"
#include "host/lx_file.h"
#include "host/session.h"

/// What the host knows that the session reads.
class IInputFiles : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40A00};

  /// Every file that the session has opened for reading and did not make itself, the folders
  /// that it read as a whole, the files of the open documents, the files and folders that they
  /// link (which may be read only later), the script that is running, and what the process runs
  /// on: the program, its modules and libraries, and what they read, such as their configuration.
  /// Some may be missing.
  virtual std::vector<LXFile> GetSessionInputs() const = 0;

  /// A piece of work, such as one export, begins or ends; they may nest. Until the outermost one
  /// ends, an output that it put in place counts as an input to the rest of it.
  virtual void BeginWork() = 0;
  virtual void EndWork() = 0;
};

namespace host {

inline IInputFiles& InputFiles() { return Service<IInputFiles>(); }

}  // namespace host

/// The files that one piece of work reads, which none of its outputs may replace. Every command and
/// script method that writes a file asks this before it writes, so that the common cases fail
/// before any drawing, and a writer of a folder asks it for each file that it would replace or
/// remove there. The host's file layer checks each replacement again as it happens, and so covers
/// an input that is read only after the question.
///
/// It is a piece of work for as long as it lives (`IInputFiles::BeginWork`).
///
/// Two names stand for one file when the file system says so: the same device and inode. So a
/// symbolic link, a hard link or another spelling of the path is caught as well.
class RunInputs {
 public:
  /// Holds those of the session to begin with: all that the host knows that the run read.
  RunInputs();
  RunInputs(const RunInputs& other);
  RunInputs& operator=(const RunInputs&) = delete;
  ~RunInputs();

  /// A file, or a folder: then also all that it holds, but for what is or lies in `leftOut`, which
  /// the work does not read, unless the folder itself is or lies in `leftOut`. A symbolic link in
  /// the folder adds what it names, but a link to a folder is not entered, as the work reads no
  /// folder through one. What does not exist adds nothing. The walk stops when the user asks to.
  void Add(const LXFile& file, const LXFile& leftOut = {});

  /// `kSuccess` unless `output`, once links are followed, is one of the inputs. Then the answer is
  /// `kOutputIsInput`, whose text names that input. `kCancel` for every output once a walk through
  /// a folder was stopped, as the inputs are not all known.
  ErrorCode CheckOutput(const LXFile& output) const;
  /// `CheckOutput` for each.
  ErrorCode CheckOutputs(const std::vector<LXFile>& outputs) const;

 private:
  /// The device and the inode.
  using Identity = std::pair<std::uint64_t, std::uint64_t>;

  /// Nothing for what does not exist.
  std::optional<Identity> AddOne(const LXFile& file);
  /// What `folder` holds, and so on down, walking each folder in `walked` once.
  void AddBelow(const LXFile& folder, const LXFile& leftOut, std::set<Identity>& walked);

  /// The name under which each was added first.
  std::map<Identity, LXFile> inputs_;
  bool cancelled_ = false;
};
