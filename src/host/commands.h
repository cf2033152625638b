#pragma once

#include <memory>
#include <optional>

#include "host/error_code.h"
#include "host/session.h"
#include "host/uid.h"
#include "host/wide_string.h"

// The host notes every change to a document and can take it back, so a command needs no undo of
// its own. A change that is made outside any command or sequence is an undo step by itself.

enum class Undoability {
  /// No step of its own: it is undone together with the step before it.
  kAutoUndo,
  kRegularUndo,
};

/// A unit of work on documents. Its arguments are its item list and its object's other interfaces.
class ICommand : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40101};

  /// The items that it is to work on, set before it is processed.
  virtual void SetItemList(UIDList items) = 0;
  virtual const UIDList& GetItemList() const = 0;
  /// Whether what it changes is an undo step of its own.
  virtual Undoability GetUndoability() const = 0;

  // For the command processor, which calls them in this order.
  virtual void SetUpTarget() = 0;
  /// After a failure the host takes back whatever the command has changed.
  virtual ErrorCode Execute() = 0;
  /// The name of its undo step.
  virtual TWString CreateName() const = 0;
  /// The object that it has worked on. That object's document counts as modified.
  virtual UIDRef GetTarget() const = 0;
};

/// The base of a command, which adds `Execute` and `CreateName`.
class Command : public CTWUnknown<ICommand> {
 public:
  explicit Command(ITWUnknown& object, Undoability undoability = Undoability::kRegularUndo)
      : CTWUnknown(object), undoability_(undoability) {}

  void SetItemList(UIDList items) final { items_ = std::move(items); }
  const UIDList& GetItemList() const final { return items_; }
  Undoability GetUndoability() const final { return undoability_; }
  /// Makes the first of its items the target.
  void SetUpTarget() override;
  UIDRef GetTarget() const final { return target_; }

 protected:
  void SetTarget(UIDRef target) { target_ = target; }

 private:
  Undoability undoability_;
  UIDList items_;
  UIDRef target_;
};

/// Changes that stand or fall together. Those that it still holds when it goes are taken back.
/// Use it through the two sequence classes below.
class IChangeSet : Pinned {
 public:
  virtual ~IChangeSet() = default;

  /// Between these two, changes land in this set, unless another is entered meanwhile.
  virtual void Enter() = 0;
  virtual void Leave() = 0;

  /// Takes its changes back, the latest first.
  virtual void Abort() = 0;
  /// Hands its changes to the set that is entered now or, without one, to the undo history. When a
  /// command has failed in it, it is aborted instead and that command's code is the answer.
  virtual ErrorCode Commit(WideView name, Undoability undoability) = 0;
};

class ICommandProcessor : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40102};

  /// Runs `command` as one undo step, or as part of the set that is entered. A failure takes back
  /// all that the command changed, fails the entered set too, and is the answer.
  virtual ErrorCode Process(ICommand& command) = 0;
  /// An empty set that is not entered yet.
  virtual std::unique_ptr<IChangeSet> NewChangeSet() = 0;

  /// The name of the step that `Undo` would take back; nothing when there is none.
  virtual std::optional<TWString> GetUndoName() const = 0;
  /// Takes back the latest step. False when there is none.
  virtual bool Undo() = 0;
};

namespace host {

inline ICommandProcessor& Commands() { return Service<ICommandProcessor>(); }

}  // namespace host

namespace CmdUtils {

/// Null when the class is unknown or is no command.
InterfacePtr<ICommand> CreateCommand(ClassID id);
inline ErrorCode ProcessCommand(ICommand& command) { return host::Commands().Process(command); }

/// Makes one undo step of all that changes while it lives.
class [[nodiscard]] CommandSequence : Pinned {
 public:
  explicit CommandSequence(WideView name, Undoability undoability = Undoability::kRegularUndo);
  ~CommandSequence();

  /// Ends it early. When a command has failed in it, all of it is taken back and that command's
  /// code is the answer.
  ErrorCode End();

 private:
  TWString name_;
  Undoability undoability_;
  std::unique_ptr<IChangeSet> changes_;
};

/// A sequence for housekeeping, which the user does not see as a step.
class [[nodiscard]] AutoUndoSequence : public CommandSequence {
 public:
  AutoUndoSequence() : CommandSequence({}, Undoability::kAutoUndo) {}
};

/// Temporary changes: they last until `Abort`, or until the sequence goes. It holds only what is
/// changed inside `Record`, so several can be filled by turns and aborted in any order.
class AbortableCommandSequence {
 public:
  /// Runs `change`, and answers what it answers.
  template <class Change>
  auto Record(Change change) {
    if (!changes_) changes_ = host::Commands().NewChangeSet();
    changes_->Enter();
    const ScopeExit leave([this] { changes_->Leave(); });
    return change();
  }

  /// The documents stay marked as modified; see `IDataBase::SaveRestoreModifiedState`.
  void Abort() { changes_.reset(); }

 private:
  std::unique_ptr<IChangeSet> changes_;
};

}  // namespace CmdUtils
