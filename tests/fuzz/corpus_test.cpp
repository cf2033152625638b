#include "support/host_test.h"
#include "support/project_paths.h"
#include "targets.h"

namespace fuzz {
namespace {

using CorpusTest = test::HostTest;

// A seed that its reader refused would give the fuzzer little to start from.
TEST_F(CorpusTest, ReadersAcceptTheirSeedsAndSurviveWhatOnceFailed) {
  for (const Target& target : Targets()) {
    const LXFile folder = test::SourceFolder() / u"fuzz/corpus" / FromUtf8(target.name);
    for (const std::string& name : FilesBelow(folder)) {
      const LXFile file = folder / FromUtf8(name);
      SCOPED_TRACE(file.Native());
      const bool accepted = target.read(Read(file));
      EXPECT_TRUE(accepted || name.starts_with("failed-"));
    }
  }
}

}  // namespace
}  // namespace fuzz
