#pragma once

#include <optional>

#include "host/commands.h"
#include "host/document.h"

namespace brod {

/// Changes to a document that last until `Undo`, or until this goes. Afterwards the document is
/// marked as modified only if it was before the first of them.
class TemporaryChanges {
 public:
  /// A change that the host refuses is no failure: the document is then drawn as it is.
  template <class Change>
  void Make(IDocument& document, Change change) {
    if (!modifiedState_) modifiedState_.emplace(document);
    static_cast<void>(sequence_.Record(change));
  }

  void Undo() {
    sequence_.Abort();
    modifiedState_.reset();
  }

 private:
  // In this order, because taking a change back marks the document too.
  std::optional<IDocument::SaveRestoreModifiedState> modifiedState_;
  CmdUtils::AbortableCommandSequence sequence_;
};

}  // namespace brod
