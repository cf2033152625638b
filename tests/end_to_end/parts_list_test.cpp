#include <gmock/gmock.h>

#include "support/documents.h"
#include "support/overlay_labels.h"
#include "support/script_test.h"

namespace {

using namespace test;

class PartsList : public ScriptTest {
 protected:
  /// The files that the list names, and whether each is listed with its present size.
  std::string Listed() const {
    return Shell(R"(python3 -c '
import plistlib, zipfile
for part in plistlib.load(open("parts.plist", "rb"))[0]["parts"]:
    items = zipfile.ZipFile(part["file"]).infolist()
    print(part["file"], part["downloadSize"] == sum(i.compress_size for i in items))')")
        .out;
  }
};

TEST_F(PartsList, NamesOnlyThePackagesThatThisExportWrote) {
  const std::string call = R"({"method": "exportDocument", "params": {
      "document": {"$document": "a.lecd"}, "output": {"$file": "out.article"},
      "options": {"overlayResourceFile": {"$file": "overlays.article"},
                  "outputPlistFile": {"$file": "parts.plist"}}}})";
  Write(u"a.lecd", OnePage(R"({"type": "multiState", "name": "Show", "bounds": [0, 90, 80, 80], )" +
                           OverlayLabels({{"AutoStart", "true"}}) + R"(, "states": [
                  {"items": [{"type": "frame", "fill": "#ff0000"}]},
                  {"items": [{"type": "frame", "fill": "#0000ff"}]}]})"));
  Outcome run = RunScript(call);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Listed(), "out.article True\noverlays.article True\n");

  // Without overlays there is no second package, and the earlier one is not this article's.
  Write(u"a.lecd", OnePage(""));
  run = RunScript(call);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Listed(), "out.article True\n");
  EXPECT_TRUE(Path(u"overlays.article").IsFile());
}

}  // namespace
