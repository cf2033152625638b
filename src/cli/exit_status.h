/*
 * Gives each way that a command can end its process exit status.
 */
#pragma once

namespace cli {

// 130 is what shells report for a program ended by Ctrl-C: 128 plus 2, the number of SIGINT.
enum class ExitStatus { kDone = 0, kFailed = 1, kUsage = 2, kCancelled = 130 };

}  // namespace cli
