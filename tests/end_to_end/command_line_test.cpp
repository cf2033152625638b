/*
 * Checks how the command line is read: a bad value of a flag must end the run with status 2 and
 * one line, before anything is written, and a switch must accept each of its spellings. Both tests
 * go through the shell and share the small files that the fixture writes.
 */
#include <gmock/gmock.h>

#include "support/documents.h"
#include "support/host_test.h"

namespace {

using namespace test;
using testing::MatchesRegex;

class CommandLine : public HostTest {
 protected:
  // The document and the calls are valid, so that in the cases below the flag is what is wrong.
  CommandLine() {
    Write(u"a.lecd", OnePage(R"({"type": "frame", "fill": "#336699"})"));
    Write(u"calls.json", "[]");
  }
};

TEST_F(CommandLine, RefusesEveryBadValueOfAFlagInOneLine) {
  // The values cover words, signs, zero, fractions, empty text and numbers too big to hold: twenty
  // nines exceed 64 bits, and eleven exceed 32.
  const char* const kCases[] = {
      "export a.lecd -o a.article --flatten=maybe",
      "export a.lecd -o a.article --smooth-scrolling=maybe",
      "export a.lecd -o a.article --flatten=99999999999999999999",
      "export a.lecd -o a.article --flatten=-1",
      "export a.lecd -o a.article --flatten=2",
      "export a.lecd -o a.article --flatten=",
      "export a.lecd -o a.article --size=-0x100",
      "export a.lecd -o a.article --size=+300x400",
      "export a.lecd -o a.article --size=99999999999x400",
      "export a.lecd -o a.article --size=300x",
      "export a.lecd -o a.article --size=",
      "export a.lecd -o a.article --quality=huge",
      "export a.lecd -o a.article --format=",
      "export a.lecd -o a.article --layout=",
      "export a.lecd -o a.article --quiet=maybe",
      "export a.lecd -o a.article --app-folder=",
      "script calls.json --save=maybe",
      "script calls.json --save=",
      "collect a.lecd -o copy --yes=99999999999999999999",
      "collect a.lecd -o copy --no-relink=no-thanks",
      "export a.lecd -o a.article --jobs=0",
      "export a.lecd -o a.article --jobs=-2",
      "export a.lecd -o a.article --jobs=+2",
      "export a.lecd -o a.article --jobs=1.5",
      "export a.lecd -o a.article --jobs=99999999999999999999",
      "export a.lecd -o a.article --jobs=",
      "script calls.json --jobs many",
      "--quiet=7",
      "--version=later",
      "--help=x",
      "export --help=maybe",
  };
  for (const char* arguments : kCases) {
    const Outcome outcome = Shell(std::string("broadsheet ") + arguments);
    // 2 stands for a mistake in the arguments, while a run that fails at its work gives 1.
    EXPECT_EQ(outcome.status, 2) << arguments;
    // The pattern must match the whole output, so a second line would fail it.
    EXPECT_THAT(outcome.err, MatchesRegex("error: [^\n]+ \\(see broadsheet --help\\)\n"))
        << arguments;
  }
  // Looked at after the whole loop: none of the refused runs may have begun its output.
  EXPECT_FALSE(Path(u"a.article").Exists());
  EXPECT_FALSE(Path(u"copy").Exists());
}

TEST_F(CommandLine, TakesASwitchInEveryFormThatItNames) {
  // The empty text is the bare switch, and the capitals show that case does not matter. Just
  // acceptance is checked, not what the value does.
  for (const char* value : {"", "=true", "=FALSE", "=yes", "=No", "=on", "=off", "=1", "=0"}) {
    const Outcome outcome =
        Shell(std::string("broadsheet export a.lecd -o a.article --format png --flatten") + value);
    EXPECT_EQ(outcome.status, 0) << value << outcome.err;
  }
}

}  // namespace
