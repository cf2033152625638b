#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "headless/files/file_system.h"
#include "headless/session/texts.h"
#include "headless/ui/progress_manager.h"
#include "host/error_utils.h"
#include "host/run_inputs.h"
#include "host/temporary_files.h"
#include "support/host_test.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class InputRecord : public test::HostTest {
 protected:
  static headless::FileSystem& Files() { return host::Service<headless::FileSystem>(); }

  /// The line that a failure of `failure` now gives. Empty when it is no refusal.
  static std::string Refusal(ErrorCode failure = kFailure) {
    auto& errors = host::Service<headless::ErrorState>();
    const ErrorCode code = errors.ReportedCode(failure);
    const std::string line = errors.WithSystemReason(ToUtf8(errors.GetErrorString(code)));
    return code == kOutputIsInput ? line : std::string();
  }

  struct Try {
    std::string way;
    /// Whether it went through, and if not, the refusal.
    bool done;
    std::string refusal;
  };

  /// Each way of replacing or removing a file.
  std::vector<Try> TryReplacing(const LXFile& target) {
    const LXFile other = Write(u"other.txt", "other");
    const TemporaryPath draft(Files().CreateUniqueFile(Path(), u".draft-", u".tmp"));
    const std::pair<std::string, std::function<bool()>> ways[] = {
        {"OpenWrite", [&] { return static_cast<bool>(Files().OpenWrite(target)); }},
        {"Rename", [&] { return Files().Rename(draft.Path(), target); }},
        {"Copy", [&] { return Files().Copy(other, target); }},
        {"ReplacementFile", [&] { return static_cast<bool>(ReplacementFile(target)); }},
        {"Remove", [&] { return Files().Remove(target); }},
    };
    std::vector<Try> tries;
    for (const auto& [way, attempt] : ways) {
      const bool done = attempt();
      tries.push_back({way, done, Refusal()});
    }
    return tries;
  }
};

TEST_F(InputRecord, AFileThatTheRunReadIsNeitherReplacedNorRemovedUnderAnyName) {
  const LXFile photo = Write(u"in/photo.png", "photo");
  ASSERT_TRUE(host::ReadFile(photo, 100));
  ASSERT_EQ(symlink(photo.Native().c_str(), Path(u"link.png").Native().c_str()), 0);
  ASSERT_EQ(link(photo.Native().c_str(), Path(u"hard.png").Native().c_str()), 0);

  for (const WideView name : {u"in/photo.png", u"in/../in/photo.png", u"link.png", u"hard.png"}) {
    for (const auto& [way, done, refusal] : TryReplacing(Path(name))) {
      // Removing a symbolic link loses nothing of what it leads to.
      if (way == "Remove" && name == WideView(u"link.png")) continue;
      EXPECT_FALSE(done) << way << " " << ToUtf8(name);
      EXPECT_THAT(refusal, HasSubstr("photo.png: The output would replace")) << way;
    }
  }
  EXPECT_FALSE(Files().Remove(Path(u"in")));
  EXPECT_THAT(Refusal(), HasSubstr("photo.png"));
  EXPECT_EQ(Read(photo), "photo");
  EXPECT_THAT(FilesBelow(Path(u"in")), testing::ElementsAre("photo.png"));
  EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty());

  // Every writer asks the same record, whatever read the file.
  EXPECT_EQ(RunInputs().CheckOutput(Path(u"hard.png")), kOutputIsInput);
}

/// What the process has open or mapped, whoever opened it, is what it runs on: no run replaces it.
TEST_F(InputRecord, WhatTheProcessHasOpenOrMappedIsAnInputOfEveryRun) {
  const LXFile open = Write(u"open.so", "open");
  const LXFile mapped = Write(u"mapped.so", "mapped");
  const int openHandle = ::open(open.Native().c_str(), O_RDONLY | O_CLOEXEC);
  const int mappedHandle = ::open(mapped.Native().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(openHandle, 0);
  ASSERT_GE(mappedHandle, 0);
  void* const mapping = mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, mappedHandle, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  close(mappedHandle);
  ASSERT_EQ(link(mapped.Native().c_str(), Path(u"hard.so").Native().c_str()), 0);

  for (const WideView name : {u"open.so", u"mapped.so", u"hard.so"}) {
    for (const auto& [way, done, refusal] : TryReplacing(Path(name))) {
      EXPECT_FALSE(done) << way << " " << ToUtf8(name);
      EXPECT_THAT(refusal, HasSubstr(ToUtf8(name) + ": The output would replace")) << way;
    }
  }
  EXPECT_EQ(RunInputs().CheckOutput(Path(u"hard.so")), kOutputIsInput) << "before any drawing";
  EXPECT_EQ(Read(open), "open");
  EXPECT_EQ(Read(mapped), "mapped");

  // Once let go of, each is anyone's again.
  close(openHandle);
  munmap(mapping, 1);
  EXPECT_TRUE(host::WriteFile(open, "later"));
  EXPECT_TRUE(Files().Remove(Path(u"hard.so")));
}

TEST_F(InputRecord, ARefusalIsTheCauseWhateverReasonWasLeftBefore) {
  const LXFile photo = Write(u"photo.png", "photo");
  ASSERT_TRUE(host::ReadFile(photo, 100));
  // As a question that failed would leave one.
  ErrorUtils::NoteSystemReason(Path(u"settings.config"), EACCES);
  EXPECT_FALSE(host::WriteFile(photo, "over"));
  EXPECT_THAT(Refusal(), testing::StartsWith(photo.Native() + ": The output would replace"));
  EXPECT_EQ(Read(photo), "photo");
}

TEST_F(InputRecord, WhatTheRunMadeItselfIsNoInput) {
  const LXFile made = Path(u"made.txt");
  ASSERT_TRUE(host::WriteFile(made, "first"));
  ASSERT_TRUE(host::ReadFile(made, 100));
  EXPECT_TRUE(host::WriteFile(made, "second"));
  const TemporaryPath work = TemporaryPath::NewFolder(u"Work_");
  ASSERT_TRUE(host::WriteFile(work.Path() / u"page.png", "page"));
  ASSERT_TRUE(host::ReadFile(work.Path() / u"page.png", 100));
  EXPECT_TRUE(Files().Rename(work.Path() / u"page.png", Path(u"page.png")));
  EXPECT_EQ(RunInputs().CheckOutput(made), kSuccess);
  // Nor is a folder of its own that it reads whole, which would outlive it in the record.
  ASSERT_TRUE(Files().CreateFolder(work.Path() / u"assets"));
  Files().NoteReadWhole(work.Path() / u"assets");
  EXPECT_THAT(Files().Record().Inputs(), testing::Not(testing::Contains(work.Path() / u"assets")));
}

TEST_F(InputRecord, AnInputThatIsGoneLendsItsIdentityToNoFileThatTheRunMakes) {
  // Someone else removes an input while the run goes on, and the file system gives its inode to
  // a file that the run makes next: that file is the run's own, and may go again.
  const LXFile photo = Write(u"photo.png", "photo");
  ASSERT_TRUE(host::ReadFile(photo, 100));
  const auto identity = headless::IdentityAt(photo, headless::NameLinks::kName);
  ASSERT_TRUE(identity);
  Files().Record().NoteMade(*identity);
  EXPECT_EQ(RunInputs().CheckOutput(photo), kSuccess);
  EXPECT_TRUE(Files().Remove(photo));
}

TEST_F(InputRecord, AnOutputOfOnePieceOfWorkIsNotReplacedByAnotherOfIt) {
  const LXFile article = Write(u"out.article", "the user's earlier one");
  const auto put = [&](std::string_view bytes) {
    ReplacementFile next(article);
    return next && host::WriteFile(next.Path(), bytes) && next.Commit();
  };
  {
    const RunInputs work;
    ASSERT_TRUE(put("package"));
    EXPECT_FALSE(put("parts list"));
    EXPECT_THAT(Refusal(), HasSubstr("out.article: The output would replace"));
    EXPECT_EQ(Read(article), "package");
    // Its own drafts it may write as often as it likes.
    const TemporaryPath draft = TemporaryPath::NewFile(u"Draft_", u".tmp");
    EXPECT_TRUE(host::WriteFile(draft.Path(), "a") && host::WriteFile(draft.Path(), "b"));
  }
  // The next piece of work replaces what the last one made.
  EXPECT_TRUE(put("again"));
  EXPECT_THAT(FilesBelow(Path()), testing::ElementsAre("out.article"));
}

TEST_F(InputRecord, APieceOfWorkMayPutBackWhatItsOutputDisplaced) {
  const LXFile article = Write(u"out.article", "earlier");
  const RunInputs work;
  // A second name for the earlier version, which the run keeps as its own.
  const TemporaryPath kept(Files().CreateUniqueFile(Path(), u".draft-", u".tmp"));
  ASSERT_EQ(unlink(kept.Path().Native().c_str()), 0);
  ASSERT_EQ(link(article.Native().c_str(), kept.Path().Native().c_str()), 0);
  ReplacementFile next(article);
  ASSERT_TRUE(next && host::WriteFile(next.Path(), "later") && next.Commit());

  ReplacementFile other(article);
  EXPECT_FALSE(other);
  EXPECT_TRUE(Files().Rename(kept.Path(), article));
  EXPECT_EQ(Read(article), "earlier");
  EXPECT_THAT(FilesBelow(Path()), testing::ElementsAre("out.article"));
}

TEST_F(InputRecord, NothingIsMadeInAFolderThatIsReadWhole) {
  Write(u"pan/1.png", "frame");
  ASSERT_TRUE(host::ListFolder(Path(u"pan"), host::FolderLinks::kLeaveOut));
  for (const WideView name : {u"pan/2.png", u"pan/sub/2.png"}) {
    EXPECT_FALSE(host::WriteFile(Path(name), "new")) << ToUtf8(name);
    EXPECT_FALSE(ReplacementFile(Path(name)));
    EXPECT_THAT(Refusal(), HasSubstr("/pan: The output would replace"));
  }
  EXPECT_FALSE(Files().CreateFolder(Path(u"pan/sub")));
  EXPECT_THAT(FilesBelow(Path(u"pan")), testing::ElementsAre("1.png"));
  // Beside it is another place: the folder of a document is no asset folder.
  EXPECT_TRUE(host::WriteFile(Path(u"pan.article"), "beside"));
}

TEST_F(InputRecord, AFolderIsWalkedForWhatItHoldsNotForWhereItsLinksLead) {
  // Folders that link to each other stand for a number of paths that grows with the factorial of
  // their count, and a link to the root or to the parent leads out over the whole disk.
  constexpr int kLinkedFolders = 8;
  Write(u"site/index.html", "<p>x</p>");
  const auto link = [&](const char* target, const WideString& name) {
    ASSERT_EQ(symlink(target, Path(name).Native().c_str()), 0) << ToUtf8(name);
  };
  for (int i = 0; i < kLinkedFolders; ++i) {
    const WideString folder = u"site/d" + FromUtf8(std::to_string(i));
    Write(Path(folder + u"/page.html"), "");
    for (int j = 0; j < kLinkedFolders; ++j) {
      const std::string target = "../d" + std::to_string(j);
      if (i != j) link(target.c_str(), folder + u"/l" + FromUtf8(std::to_string(j)));
    }
  }
  link("/", u"site/root");
  link("..", u"site/up");
  const LXFile beside = Write(u"beside.article", "earlier");

  RunInputs inputs;
  const auto start = std::chrono::steady_clock::now();
  inputs.Add(Path(u"site"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // What the folder holds is refused under any name, through its links as well.
  for (const WideView name : {u"site", u"site/index.html", u"site/d3/page.html",
                              u"site/d0/l5/page.html", u"site/d7/l1/l2"}) {
    EXPECT_EQ(inputs.CheckOutput(Path(name)), kOutputIsInput) << ToUtf8(name);
  }
  // The run reads nothing that a link leads out to.
  EXPECT_EQ(inputs.CheckOutput(beside), kSuccess);

  // Stopped, the walk leaves the inputs unknown, and no output may go ahead.
  auto& progress = host::Service<headless::ProgressManager>();
  progress.CancelAfter(0);
  RunInputs cut;
  cut.Add(Path(u"site"));
  progress.SetCancelButton(nullptr);
  EXPECT_EQ(cut.CheckOutput(beside), kCancel);
}

TEST_F(InputRecord, ASavedDocumentIsTheOneInputThatIsReplacedOnPurpose) {
  const LXFile story = Write(u"story.txt", "earlier");
  ASSERT_TRUE(host::ReadFile(story, 100));
  {
    const host::InputRewrite saving(story);
    ReplacementFile next(story);
    ASSERT_TRUE(next && host::WriteFile(next.Path(), "saved") && next.Commit());
  }
  EXPECT_EQ(Read(story), "saved");
  EXPECT_EQ(RunInputs().CheckOutput(Path(u"other.txt")), kSuccess);
}

}  // namespace
