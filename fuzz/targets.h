#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fuzz {

/// A reader of outside bytes, together with what is done with the things that it reads.
struct Target {
  /// Also that of its folder in corpus/.
  std::string_view name;
  /// Needs a running host with the plug-in loaded, and writes only in that host's own folders.
  /// Answers whether the reader accepted the bytes; throws when it breaks one of its promises.
  bool (*read)(const std::string& bytes);
};

std::span<const Target> Targets();

}  // namespace fuzz
