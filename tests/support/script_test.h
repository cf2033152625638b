#pragma once

#include <string>

#include "support/host_test.h"

namespace test {

/// Runs scripts through the built command. `calls` are JSON objects with commas between them; the
/// script lies in the test's own folder, which is not the working folder.
class ScriptTest : public HostTest {
 protected:
  Outcome RunScript(const std::string& calls, const std::string& flags = {}) const;

  /// The JSON of the last call's result. Fails the test when the script fails or warns.
  std::string ResultOf(const std::string& calls) const;
  /// The same for a result that is a text.
  std::string TextOf(const std::string& calls) const;
  /// The error line. Fails the test unless the script fails with that one line.
  std::string ErrorOf(const std::string& calls) const;
};

}  // namespace test
