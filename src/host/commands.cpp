/*
 * Gathers the changes made during a sequence's life into one set, committed by `End` or at the
 * latest by the destructor.
 */
#include "host/commands.h"

#include "host/object_model.h"

void Command::SetUpTarget() {
  if (!items_.empty()) SetTarget(items_.front());
}

namespace CmdUtils {

InterfacePtr<ICommand> CreateCommand(ClassID id) { return host::CreateObject<ICommand>(id); }

CommandSequence::CommandSequence(WideView name, Undoability undoability)
    : name_(name), undoability_(undoability), changes_(host::Commands().NewChangeSet()) {
  changes_->Enter();
}

CommandSequence::~CommandSequence() { static_cast<void>(End()); }

ErrorCode CommandSequence::End() {
  // Emptying the member makes a second `End` a harmless success.
  const std::unique_ptr<IChangeSet> changes = std::move(changes_);
  if (!changes) return kSuccess;
  // Left first, since `Commit` hands over to whichever set is entered then.
  changes->Leave();
  return changes->Commit(name_, undoability_);
}

}  // namespace CmdUtils
