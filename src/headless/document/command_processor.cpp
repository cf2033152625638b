/*
 * Runs commands and keeps each change with a function that takes it back. A change goes to the
 * change set entered last or, when none is entered, into the history, where one step is what one
 * `Undo` reverts. A nested command thus hands its changes to the outer set when it commits, and
 * its failure makes the outer set fail too. A set has to leave before it commits, or it would be
 * handed its own changes.
 */
#include "headless/document/command_processor.h"

#include <algorithm>
#include <iterator>

namespace headless {
namespace {

template <class T>
void Append(std::vector<T>& to, std::vector<T> more) {
  std::ranges::move(more, std::back_inserter(to));
}

}  // namespace

class CommandProcessor::ChangeSet final : public IChangeSet {
 public:
  explicit ChangeSet(CommandProcessor& processor) : processor_(processor) {}
  // A set dropped without a commit takes its changes back; after a commit the list is empty and
  // nothing happens.
  ~ChangeSet() override {
    Leave();
    Abort();
  }

  void Add(Changes changes) { Append(changes_, std::move(changes)); }
  void NoteFailure(ErrorCode code) {
    if (failure_ == kSuccess) failure_ = code;
  }

  void Enter() override { processor_.entered_.push_back(this); }
  void Leave() override { std::erase(processor_.entered_, this); }
  void Abort() override { Revert(std::exchange(changes_, {})); }

  ErrorCode Commit(WideView name, Undoability undoability) override {
    // The list is then empty, which `Keep` ignores.
    if (failure_ != kSuccess) Abort();
    processor_.Keep(std::exchange(changes_, {}), name, undoability);
    return failure_;
  }

 private:
  CommandProcessor& processor_;
  Changes changes_;
  ErrorCode failure_ = kSuccess;
};

void CommandProcessor::NoteChange(IDocument& document, std::function<void()> revert) {
  document.SetModified(true);
  Keep({{InterfacePtr(&document), std::move(revert)}}, {}, Undoability::kRegularUndo);
}

void CommandProcessor::Forget(const IDocument& document) {
  for (Step& step : history_) {
    std::erase_if(step.changes,
                  [&](const auto& change) { return change.document.get() == &document; });
  }
  std::erase_if(history_, [](const Step& step) { return step.changes.empty(); });
}

ErrorCode CommandProcessor::Process(ICommand& command) {
  ChangeSet changes(*this);
  command.SetUpTarget();
  changes.Enter();
  changes.NoteFailure(command.Execute());
  changes.Leave();

  const ErrorCode code = changes.Commit(command.CreateName(), command.GetUndoability());
  if (code != kSuccess) {
    if (!entered_.empty()) entered_.back()->NoteFailure(code);
  } else if (const UIDRef target = command.GetTarget()) {
    target.database->SetModified(true);
  }
  return code;
}

std::unique_ptr<IChangeSet> CommandProcessor::NewChangeSet() {
  return std::make_unique<ChangeSet>(*this);
}

std::optional<TWString> CommandProcessor::GetUndoName() const {
  if (history_.empty()) return std::nullopt;
  return history_.back().name;
}

bool CommandProcessor::Undo() {
  if (history_.empty()) return false;
  Revert(std::move(history_.back().changes));
  history_.pop_back();
  return true;
}

void CommandProcessor::Revert(Changes changes) {
  // Newest first: a field that went from 1 to 2 to 3 must return to 2 and then to 1.
  for (; !changes.empty(); changes.pop_back()) {
    changes.back().revert();
    changes.back().document->SetModified(true);
  }
}

void CommandProcessor::Keep(Changes changes, WideView name, Undoability undoability) {
  if (changes.empty()) return;
  if (!entered_.empty()) {
    entered_.back()->Add(std::move(changes));
  } else if (undoability == Undoability::kRegularUndo) {
    history_.push_back({TWString(name), std::move(changes)});
  } else if (!history_.empty()) {
    // Joins the latest step, to be undone with it. With no step to join, the change stays but
    // cannot be undone.
    Append(history_.back().changes, std::move(changes));
  }
}

}  // namespace headless
