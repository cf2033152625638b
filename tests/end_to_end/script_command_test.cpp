/*
 * Runs the script command as a user would and checks its exit status, its printed results and its
 * error text. The tests write small documents into a working folder, hand JSON calls to RunScript
 * or ErrorOf, or a command line to Shell, and compare what comes back. The saving test also
 * watches the files on disk: owner, group, mode, link count and leftovers. The tests for lost
 * results and for Ctrl-C append shell text to the command, to redirect its output or send it a
 * signal.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "support/documents.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::HasSubstr;
using testing::MatchesRegex;

using ScriptCommand = ScriptTest;

// Calls are counted from zero, so /3 in the error is the fourth call. The three before it keep
// their printed results, and the gVAs after it prints nothing, because the run ends at the first
// failure.
TEST_F(ScriptCommand, PrintsALineForEachCallUntilOneFails) {
  const Outcome outcome = RunScript(R"(
      {"method": "gdAv", "params": {"pdAv": {"$enum": "all "}}},
      {"method": "getArticleVersions", "params": {"which": {"$enum": "articleVersion"}}},
      {"method": "gaol", "params": {"mpdO": null, "mldO": 7}},
      {"method": "gbrv", "params": {"pbrv": {"$enum": "brAv"}}},
      {"method": "gVAs"})");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, R"({"result": ["14.0.0.35","3.0.0"]})"
                         "\n"
                         R"({"result": ["3.0.0"]})"
                         "\n"
                         R"({"result": null})"
                         "\n");
  // The message gives the long names of the method and parameter even though the script used the
  // short codes gbrv and pbrv.
  EXPECT_EQ(outcome.err,
            "error: calls.json: /3: getPlugInVersions, parameter which (\"pbrv\"): A required "
            "parameter is missing or has an invalid value. (0x770D)\n");
}

/// Whoever saves, a document stays its owner's, with its group, its mode and its other names.
TEST_F(ScriptCommand, SavingLeavesTheDocumentItsOwnersAndOneFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give files to another user";
  if (Shell("command -v setpriv").status != 0) GTEST_SKIP() << "no setpriv to drop to another user";
  // The other user has to pass through both outer folders to reach the document, and needs write
  // permission on shared to create anything beside it.
  ASSERT_EQ(Shell("chmod 755 .. . && mkdir -m 777 shared").status, 0);
  const std::string document = OnePage(R"({"type": "frame", "id": "box"})");
  for (const WideView name : {u"shared/own.lecd", u"shared/linked.lecd", u"shared/theirs.lecd"}) {
    Write(name, document);
  }
  // As another user made them: one set-group and for its group alone, one with a second name, and
  // one that the user who saves it may write but not own.
  ASSERT_EQ(Shell("cd shared && chown 1000:1000 *.lecd && chmod 2640 own.lecd && "
                  "chmod 664 linked.lecd && chmod 666 theirs.lecd && ln linked.lecd twin.lecd")
                .status,
            0);
  // Prints name, owner, group, octal mode and number of hard links, so that one text comparison
  // covers them all. The bytes are left out because saving is meant to change them.
  const auto describe = [&] { return Shell("cd shared && stat -c '%n %u:%g %a %h' *.lecd").out; };
  const std::string before = describe();
  // Doubled braces are literal braces to fmt::format; the single pair in shared/{} takes the file
  // name.
  const auto tag = [](const char* file) {
    return fmt::format(R"({{"target": {{"$item": "box", "in": "shared/{}"}}, "set": "ptag",
                           "value": "x"}})",
                       file);
  };
  ASSERT_EQ(RunScript(tag("own.lecd") + "," + tag("linked.lecd"), "--save").status, 0);
  // The script is written by the superuser, so it is made readable for everyone before nobody runs
  // it. That user also gets a temporary folder of its own, open to all and sticky, through TMPDIR.
  Write(u"theirs.json", "[" + tag("theirs.lecd") + "]");
  const Outcome saved = Shell(
      "chmod 644 theirs.json && mkdir -m 1777 their-tmp && TMPDIR=\"$PWD/their-tmp\" setpriv "
      "--reuid=nobody --regid=nogroup --clear-groups broadsheet script --save theirs.json");
  ASSERT_EQ(saved.status, 0) << saved.err;

  // For theirs.lecd this means that it still belongs to 1000:1000 although nobody saved it.
  EXPECT_EQ(describe(), before);
  // The calls named linked.lecd, but twin.lecd is read here. The new value shows under the second
  // name only if the save kept both names on one file; putting a new file in place of linked.lecd
  // would leave the twin with the old bytes.
  for (const WideView name : {u"shared/own.lecd", u"shared/twin.lecd", u"shared/theirs.lecd"}) {
    EXPECT_THAT(Read(Path(name)), HasSubstr("\"x\"")) << ToUtf8(name);
  }
  // The four are own, linked, twin and theirs; ls -A counts hidden names too, so a forgotten dot
  // file would make five.
  EXPECT_EQ(Shell("ls -A shared | wc -l").out, "4\n") << "no draft is left";
}

TEST_F(ScriptCommand, SaysWhereAScriptIsMalformed) {
  Write(u"a.lecd", OnePage(R"({"type": "frame", "id": "box"})"));
  Write(u"broken.lecd", OnePage(R"({"type": "cloud"})"));
  // Wraps a value as the parameter which of a gbrv call, so the errors for these cases start at
  // /0/params/which.
  const auto with = [](const std::string& value) {
    return R"({"method": "gbrv", "params": {"which": )" + value + "}}";
  };
  const std::pair<std::string, const char*> kCases[] = {
      {"\n{\"method\" 1}", "not valid JSON: parse error at line 2"},
      {std::string(100'000, '['), "nested too deeply"},
      {"7", R"(/0: expected an object with "method")"},
      {R"({"method": 7})", "/0/method: expected a text"},
      {R"({"method": "gVAs", "method": "gVVs"})", "/0/method: the key is there twice"},
      {R"({"method": "gVAs", "get": "ptag"})", R"(/0: unknown key "get")"},
      {R"({"set": "ptag"})", R"(/0: the key "value" is missing)"},
      {R"({"method": "EMNI"})", R"(/0: there is no method "EMNI" (0x779E))"},
      {R"({"get": "gVAs"})", R"(/0: there is no property "gVAs")"},
      {R"({"method": "gVAs", "params": []})", "/0/params: expected an object"},
      {R"({"method": "gVAs", "params": {"which": 1}})", "/0/params/which: getArticleViewerV"},
      {R"({"method": "gbrv", "params": {"pbrv": 1, "which": 1}})", "is there twice"},
      {R"({"method": "gloi", "target": "a.lecd"})", "/0/target: expected a document or"},
      {R"({"method": "gloi"})", "/0: getPageLayoutInfo, without a target"},
      {with(R"({"$enum": "everything"})"), "/0/params/which/$enum: "},
      {with(R"([{"$date": "2030-02-30T00:00:00Z"}])"), "/0/params/which/0/$date: expected a time"},
      {with(R"({"$file": "a", "b": 1})"), R"(/0/params/which: unknown key "b")"},
      {with(R"({"$item": "box"})"), R"(the key "in" is missing)"},
      {with(R"({"$item": "lid", "in": "a.lecd"})"), R"(a.lecd has no item "lid")"},
      {with(R"({"$document": "gone.lecd"})"), "/$document: gone.lecd: there is no such file"},
      {with(R"({"$document": "broken.lecd"})"), "broken.lecd: /spreads/0/pages/0/items/0"},
  };
  for (const auto& [calls, message] : kCases) EXPECT_THAT(ErrorOf(calls), HasSubstr(message));

  // A document is valid JSON too, but its outermost value is an object and not a list.
  EXPECT_THAT(Shell("broadsheet script a.lecd").err, HasSubstr("a.lecd: expected a list of calls"));
  EXPECT_THAT(Shell("broadsheet script gone.json").err, HasSubstr("gone.json: there is no such"));
  // Leaving out the script gives status 2, apart from the 1 of a call that fails.
  EXPECT_EQ(Shell("broadsheet script").status, 2);
}

// Both targets lead to the same file, once as a.lecd and once as ./a.lecd. MatchesRegex has to
// match the whole text, and the pattern allows one newline at its end, so a second warning would
// fail the test.
TEST_F(ScriptCommand, WarnsOnceOfWhatADocumentMisses) {
  Write(u"a.lecd", OnePage(R"({"type": "image", "file": "gone.png"})"));
  const Outcome outcome = RunScript(R"({"method": "gloi", "target": {"$document": "a.lecd"}},
                                       {"method": "gloi", "target": {"$document": "./a.lecd"}})");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.err, MatchesRegex("warning: [^\n]*gone.png[^\n]*\n"));
}

// Writing to /dev/full fails with a full-disk error, so the call itself succeeds and only its
// output is lost. The status must still be 1, or a caller would take the missing results for
// success.
TEST_F(ScriptCommand, FailsWhenItsResultsAreLost) {
  const Outcome outcome = RunScript(R"({"method": "gVAs"})", ">/dev/full");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("the result cannot be written"));
}

TEST_F(ScriptCommand, StopsAtCtrlC) {
  Write(u"a.lecd", OnePage(""));
  std::string calls = R"({"method": "RsPg", "params": {"document": {"$document": "a.lecd"},
      "pageIndex": 0, "width": 1536, "height": 2048, "output": "out/page.png"}})";
  // Each round doubles the list, giving 2^10 = 1024 calls, so that the script is still busy when
  // the signal arrives.
  for (int doubling = 0; doubling < 10; ++doubling) calls += "," + calls;
  // A shell redirection creates a file but not its folder, so out has to exist before the command
  // starts.
  Write(u"out/results", "");
  // The loop waits for the first page, which proves that the calls have begun. The kill -0 ends
  // the wait if the program dies early, and the final wait hands on its exit status.
  const Outcome outcome = RunScript(calls, R"(>work/out/results &
      while kill -0 $! && ! test -e work/out/page.png; do sleep 0.01; done
      kill -INT $!; wait $!)");
  // 130 is the shell's usual status for an interrupt: 128 plus signal number 2.
  EXPECT_EQ(outcome.status, 130);
  EXPECT_EQ(outcome.err, "The script was cancelled.\n");
  // Besides the page and the redirected results nothing may remain, so the interrupted drawing
  // leaves no partial file.
  EXPECT_THAT(FilesBelow(Path(u"out")), testing::ElementsAre("page.png", "results"));
  // The calls that ran have their results, each line whole.
  EXPECT_THAT(Read(Path(u"out/results")), MatchesRegex("(\\{\"result\": null\\}\n)*"));
}

TEST_F(ScriptCommand, HelpListsNamesAndCodes) {
  const Outcome outcome = Shell("broadsheet script --help");
  EXPECT_EQ(outcome.status, 0);
  for (const char* text :
       {"--save", R"(exportArticle "emni")", R"(portrait "mipd")", R"(highQuality "enHi")",
        "one document without options for the newest viewer"}) {
    EXPECT_THAT(outcome.out, HasSubstr(text));
  }
}

}  // namespace
