#pragma once

#include <string>

namespace bench {

/// What a job took. Jobs are shell commands, without single quotes, that run in the working folder
/// and write into its subfolder `out`, which is empty when they start.
struct Cost {
  double seconds;
  /// The processor time of all its processes, user and system.
  double cpuSeconds;
  /// The most that any one of its processes held.
  double peakMebibytes;
  /// The size of `out/package`, if it left one.
  double packageMebibytes;
  /// The processor time that the rest of the machine took meanwhile.
  double othersCpuSeconds;
};

/// Runs a job once. Throws, with what the job printed, when it fails.
Cost Measure(const std::string& job);

struct Comparison {
  Cost subject;
  Cost baseline;
  /// How many cores other work kept busy while the rounds ran, on average: the machine's busy time
  /// beyond that of the jobs themselves.
  double load;
};

/// Runs two jobs by turns, so that other work on the machine slows both alike: at least five
/// rounds, and more for quick jobs. Gives the run of each whose time is the median of its own.
Comparison Compare(const std::string& subject, const std::string& baseline);

}  // namespace bench
