#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "host/commands.h"
#include "host/document.h"

namespace headless {

/// Runs commands, and keeps the undo history of all documents.
class CommandProcessor final : public CTWUnknown<ICommandProcessor> {
 public:
  using CTWUnknown::CTWUnknown;

  /// Notes a change that has just been made to `document`, with the way to take it back.
  void NoteChange(IDocument& document, std::function<void()> revert);
  /// Drops the history of a document that is being closed.
  void Forget(const IDocument& document);

  ErrorCode Process(ICommand& command) override;
  std::unique_ptr<IChangeSet> NewChangeSet() override;
  std::optional<TWString> GetUndoName() const override;
  bool Undo() override;

 private:
  class ChangeSet;

  struct NotedChange {
    /// Keeps alive what `revert` writes to.
    InterfacePtr<IDocument> document;
    std::function<void()> revert;
  };
  using Changes = std::vector<NotedChange>;

  struct Step {
    TWString name;
    Changes changes;
  };

  static void Revert(Changes changes);
  void Keep(Changes changes, WideView name, Undoability undoability);

  std::vector<ChangeSet*> entered_;
  std::vector<Step> history_;
};

/// Gives a field of `document`'s model a new value, as an undoable change.
template <class T>
void Change(IDocument& document, T& field, std::type_identity_t<T> value) {
  if (field == value) return;
  auto revert = [&field, old = std::exchange(field, std::move(value))] { field = old; };
  host::Service<CommandProcessor>().NoteChange(document, std::move(revert));
}

}  // namespace headless
