#include <gmock/gmock.h>

#include "headless/files/file_system.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"

namespace {

using namespace test;
using testing::Contains;
using testing::IsSupersetOf;

using RecordedInputs = ArticleTest;

/// No list of inputs is kept anywhere: whatever read a file, the host's record has it, and every
/// output of an export is refused on each file that the record holds.
TEST_F(RecordedInputs, EachFileThatAnExportReadIsRefusedAsEachOfItsOutputs) {
  for (const WideView name : {u"Bundler", u"NativeOverlays", u"DocumentRasterizer"}) {
    Write(AppFolder() / (WideString(name) + u".config"), "# for the desk\n");
  }
  Write(SettingsFolder() / u"OrvexQLMSettings/VellumGenerationSettings.config", "# mine\n");
  Write(u"doc/art/bay.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/spin/1.png", PngBytes({8, 8, kRed}));
  Write(u"doc/spin/2.png", PngBytes({8, 8, kGreen}));
  Write(u"toc.png", PngBytes({8, 8, kRed}));
  IDocument& document = OpenDocument(
      Path(u"doc/a.lecd"),
      OnePage(R"({"type": "text", "bounds": [0, 0, 300, 90], "runs": [{"text": "Tides"}]},
                 {"type": "image", "bounds": [0, 100, 90, 90], "file": "art/bay.png"},
                 {"type": "frame", "bounds": [0, 200, 90, 90], )" +
              OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}"));
  const auto exportTo = [&](const LXFile& output, const Entries& more) {
    Entries options = {{u"TOCImageFile", Path(u"toc.png")}};
    options.insert(options.end(), more.begin(), more.end());
    return Facade()->ExportDocumentWithDictionary(&document, Options(options), output);
  };
  ASSERT_EQ(exportTo(Path(u"first.article"), {{u"OverlayResourceFile", Path(u"first.vellum")}}),
            kSuccess);

  std::vector<LXFile> inputs = host::Service<headless::FileSystem>().Record().Inputs();
  std::vector<std::string> names;
  for (const LXFile& input : inputs) names.push_back(ToUtf8(input.Name()));
  EXPECT_THAT(names, IsSupersetOf({"a.lecd", "bay.png", "1.png", "2.png", "toc.png", "spin",
                                   "VellumGenerationSettings.config", "Bundler.config"}));
  EXPECT_THAT(names, Contains(testing::EndsWith(".ttf"))) << "the text's font";

  // Only those of the test's own folders are aimed at: were one not refused, it would be lost.
  const LXFile root = Path().Parent();
  std::erase_if(inputs, [&](const LXFile& input) { return !input.IsWithin(root); });
  const std::vector<std::string> files = FilesBelow(root);
  std::vector<std::string> before;
  for (const std::string& file : files) before.push_back(Read(root / FromUtf8(file)));
  for (const LXFile& input : inputs) {
    EXPECT_EQ(exportTo(input, {}), kOutputIsInput) << input.Native();
    EXPECT_EQ(exportTo(Path(u"out.article"), {{u"OverlayResourceFile", input}}), kOutputIsInput)
        << input.Native();
    EXPECT_EQ(exportTo(Path(u"out.article"), {{u"OutputPlistFile", input}}), kOutputIsInput)
        << input.Native();
  }
  EXPECT_EQ(FilesBelow(root), files);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(Read(root / FromUtf8(files[i])), before[i]) << files[i];
  }
}

}  // namespace
