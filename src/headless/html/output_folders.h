#pragma once

#include <map>

#include "host/html_exporter.h"

namespace headless {

/// The folders beside one HTML file, and the writing into them. Failure sticks, so that whoever
/// builds a page may write all it has, and only the export looks at `Status`.
class OutputFolders {
 public:
  explicit OutputFolders(LXFile htmlFile) : htmlFile_(std::move(htmlFile)) {}

  const LXFile& HtmlFile() const { return htmlFile_; }
  KPath Relative(HtmlFolder folder) const;
  LXFile Absolute(HtmlFolder folder) const { return htmlFile_.Parent() / Relative(folder); }

  /// The file of that name in the folder, which is made when it is missing.
  LXFile Prepare(HtmlFolder folder, WideView name);
  LXFile Write(HtmlFolder folder, WideView name, std::string_view bytes);

  /// A name that this folder has not given out yet: "image-1", "image-2".
  WideString NewName(HtmlFolder folder);

  /// How the HTML file refers to a file of a folder.
  WideString Address(HtmlFolder folder, WideView name) const;

  /// Keeps the first code that is not `kSuccess`.
  void Note(ErrorCode code);
  ErrorCode Status() const { return status_; }

 private:
  LXFile htmlFile_;
  std::map<HtmlFolder, int> namesGiven_;
  ErrorCode status_ = kSuccess;
};

}  // namespace headless
