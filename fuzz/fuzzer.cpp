// libFuzzer's way in: `fuzzer --target=NAME [libFuzzer's own arguments]`.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "api/plug_in.h"
#include "headless/session/application.h"
#include "targets.h"

namespace {

// The name follows the equals sign directly, as in `--target=zip`.
constexpr std::string_view kTargetFlag = "--target=";

[[noreturn]] void Quit(std::string_view problem) {
  std::cerr << "error: " << problem << '\n';
  std::exit(EXIT_FAILURE);
}

/// The one folder that serves as all of the host's.
struct ScratchFolder : Pinned {
  ScratchFolder() {
    if (!mkdtemp(path.data())) Quit("cannot make a scratch folder");
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }

  // mkdtemp writes the name it chose over the six X's, so the template must be in place, and
  // mutable, before the constructor's body runs.
  std::string path = std::filesystem::temp_directory_path() / "broadsheet-fuzz-XXXXXX";
};

// An argument must match in full, so libFuzzer's own are passed over. If two targets are named,
// the one earlier in `Targets()` wins.
const fuzz::Target& ChooseTarget(std::span<char*> arguments) {
  for (const fuzz::Target& target : fuzz::Targets()) {
    for (const std::string_view argument : arguments) {
      if (argument == std::string(kTargetFlag).append(target.name)) return target;
    }
  }
  Quit("expected --target= and the name of a folder in fuzz/corpus");
}

const fuzz::Target* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  chosen = &ChooseTarget({*argv, *argv + *argc});
  // Made before the application, so that it is destroyed after it: statics go in reverse order.
  static const ScratchFolder scratch;
  const LXFile folder = headless::MakeAbsolute(scratch.path);
  static headless::Application application({folder, folder, folder});
  if (application.LoadPlugIn(brod::ThePlugIn()) != kSuccess) Quit("cannot load the plug-in");
  return 0;
}

// Whether the bytes were accepted does not matter here. An exception is not caught, so it ends the
// run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chosen->read(std::string(data, data + size));
  return 0;
}
