/*
 * Writes calls into a JSON array, runs the command on it and checks what comes back. ResultOf and
 * ErrorOf build on RunScript, and TextOf on ResultOf. A failed expectation is recorded without
 * ending the function.
 */
#include "support/script_test.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace test {

Outcome ScriptTest::RunScript(const std::string& calls, const std::string& flags) const {
  Write(u"calls.json", "[" + calls + "]");
  return Shell("cd ..; broadsheet script work/calls.json " + flags);
}

std::string ScriptTest::ResultOf(const std::string& calls) const {
  const Outcome outcome = RunScript(calls);
  EXPECT_EQ(outcome.status, 0) << calls;
  EXPECT_EQ(outcome.err, "") << calls;
  if (outcome.out.empty()) return {};
  // The search starts before the final newline. For "a\nb\n" it finds index 1, so the last line
  // starts at 2; with a single line, npos + 1 gives 0.
  const std::size_t lastLine = outcome.out.rfind('\n', outcome.out.size() - 2) + 1;
  return nlohmann::json::parse(outcome.out.substr(lastLine)).at("result").dump();
}

std::string ScriptTest::TextOf(const std::string& calls) const {
  return nlohmann::json::parse(ResultOf(calls)).get<std::string>();
}

std::string ScriptTest::ErrorOf(const std::string& calls) const {
  const Outcome outcome = RunScript(calls);
  EXPECT_EQ(outcome.status, 1) << calls;
  EXPECT_THAT(outcome.err, testing::MatchesRegex("error: [^\n]*\n")) << calls;
  return outcome.err;
}

}  // namespace test
