/*
 * Runs labelled changes through commands and sequences, then undoes or aborts them. A test sets
 * labels named by single letters on one frame, and Keys joins the letters, so a short string shows
 * which changes are in force. Sequences close when their scope ends, which makes the braces in the
 * tests part of what is tested.
 */
#include "host/commands.h"

#include <functional>

#include "headless/objects/host_object.h"
#include "host/labels.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace test {
namespace {

// Turns a function into a command whose result is the function's, so a test can make a command
// that changes something and then fails.
class ActionCommand final : public Command {
 public:
  ActionCommand(ITWUnknown& object, std::function<ErrorCode()> action)
      : Command(object), action_(std::move(action)) {}

  ErrorCode Execute() override { return action_(); }
  TWString CreateName() const override { return u"Act"; }

 private:
  std::function<ErrorCode()> action_;
};

class CommandsTest : public HostTest {
 protected:
  void Set(WideView key) { EXPECT_EQ(host::Labels().SetLabel(item, key, u"set"), kSuccess); }

  /// The keys of the item's labels, run together.
  WideString Keys() const {
    WideString keys;
    for (const auto& label : host::Labels().GetLabels(item)) keys += label.first;
    return keys;
  }

  /// Processes a command that sets a label and then answers `code`.
  ErrorCode Process(WideView key, ErrorCode code) {
    // Kept in a local, since the command refers to this object while it is processed.
    const auto object = headless::HostObject::Create();
    return CmdUtils::ProcessCommand(object->Attach<ActionCommand>([&] {
      Set(key);
      return code;
    }));
  }

  // The members are initialised in this order, and item needs the open document.
  IDocument& document = OpenDocument(Path(u"a.lecd"), OnePage(R"({"type": "frame", "id": "it"})"));
  const UIDRef item = Item(document, u"it");
  ICommandProcessor& commands = host::Commands();
};

TEST_F(CommandsTest, ASequenceIsOneStepAndHousekeepingJoinsTheStepBefore) {
  Set(u"a");
  {
    const CmdUtils::CommandSequence sequence(u"Both");
    Set(u"b");
    // A command processed inside a sequence adds no step of its own.
    EXPECT_EQ(Process(u"c", kSuccess), kSuccess);
  }
  {
    const CmdUtils::AutoUndoSequence housekeeping;
    Set(u"d");
  }
  EXPECT_EQ(Keys(), u"abcd");
  // The label d came after the sequence closed, yet it goes under "Both". One undo therefore takes
  // back b, c and d, and a second takes back a.
  EXPECT_EQ(commands.GetUndoName(), u"Both");
  EXPECT_TRUE(commands.Undo());
  EXPECT_EQ(Keys(), u"a");
  EXPECT_TRUE(commands.Undo());
  EXPECT_EQ(Keys(), u"");
  EXPECT_FALSE(commands.Undo());
}

TEST_F(CommandsTest, AFailedCommandTakesItselfAndItsSequenceBack) {
  CmdUtils::CommandSequence sequence(u"Doomed");
  Set(u"a");
  EXPECT_EQ(Process(u"b", kOutOfMemory), kOutOfMemory);
  // The failed command's own label is gone at once, while a waits until the sequence ends.
  EXPECT_EQ(Keys(), u"a");
  // The earlier failure comes back from End, which takes a back as well and leaves nothing to
  // undo.
  EXPECT_EQ(sequence.End(), kOutOfMemory);
  EXPECT_EQ(Keys(), u"");
  EXPECT_FALSE(commands.Undo());
}

TEST_F(CommandsTest, AbortableSequencesAreFilledByTurnsAndAbortedInAnyOrder) {
  {
    // Declared first and so destroyed last: the modified state is restored after the destructor of
    // layer has undone its change.
    const IDataBase::SaveRestoreModifiedState unmodified(document);
    CmdUtils::AbortableCommandSequence labels;
    CmdUtils::AbortableCommandSequence layer;
    labels.Record([&] { Set(u"a"); });
    EXPECT_EQ(layer.Record([&] { return document.ShowLayer(0, false); }), kSuccess);
    // Recorded after the layer change, so the two sequences interleave: a, layer, b.
    EXPECT_EQ(labels.Record([&] { return Process(u"b", kSuccess); }), kSuccess);
    EXPECT_TRUE(document.IsModified());

    // Takes back a and b from around the layer change, which must stay until its own sequence ends
    // with the scope.
    labels.Abort();
    EXPECT_EQ(Keys(), u"");
    EXPECT_FALSE(document.GetLayers()[0].visible);
  }
  EXPECT_TRUE(document.GetLayers()[0].visible);
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(commands.Undo());
}

TEST_F(CommandsTest, WhatChangesNothingLeavesNoTrace) {
  // An empty value for a label that isn't there is a success without a change, and so is showing a
  // layer that is already shown. The two failures must leave no undo step either.
  EXPECT_EQ(host::Labels().SetLabel(item, u"absent", u""), kSuccess);
  EXPECT_EQ(host::Labels().SetLabel(document.GetPages()[0], u"a", u"b"), kFailure);
  EXPECT_EQ(document.ShowLayer(0, true), kSuccess);
  EXPECT_EQ(document.ShowLayer(1, true), kFailure);
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(commands.Undo());
}

}  // namespace
}  // namespace test
