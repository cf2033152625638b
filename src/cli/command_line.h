#pragma once

namespace cli {

/// Runs the `broadsheet` command and answers its exit status.
int Run(int argc, const char* const* argv);

}  // namespace cli
