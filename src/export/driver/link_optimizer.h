#pragma once

#include <deque>
#include <map>
#include <vector>

#include "host/commands.h"
#include "host/document.h"
#include "host/links.h"
#include "host/temporary_files.h"
#include "shared/export_options.h"

namespace brod {

/// For as long as it lives, the documents' placed files that lie on a server are read from local
/// copies. Afterwards the links and the modified flags are as they were, and the copies are gone.
///
/// It cannot fail: when anything goes wrong, all links go on leading to the server.
class [[nodiscard]] LinkOptimizer : Pinned {
 public:
  LinkOptimizer(const PerOrientation<IDocument*>& documents, const ArticleExportOptions& options);

 private:
  ErrorCode ProcessDocument(IDocument& document);
  /// Lists the links whose files are to be copied. One whose file has been copied for the other
  /// document is pointed at that copy at once.
  ErrorCode SelectServerLinks(IDocument& document, std::vector<LinkRef>& links);
  bool IsWorthCopying(const LinkRef& link) const;
  ErrorCode RelinkToCopy(const LinkRef& copied, const LinkRef& link);
  void RollBack() { commandSequence_.Abort(); }

  bool assetFormatIsPdf_;
  /// For each server file, a link of the document that claimed it.
  std::map<LXFile, LinkRef> copiedResources_;

  // These end from the last to the first: the links go back, then the flags, then the copies.
  std::vector<TemporaryPath> copyFolders_;
  std::deque<IDataBase::SaveRestoreModifiedState> modifiedStateSavers_;
  CmdUtils::AbortableCommandSequence commandSequence_;
};

}  // namespace brod
