/*
 * Treats the test folder as a server volume and asks, while a LinkOptimizer is alive, whether each
 * link still resolves to a file inside that folder.
 */
#include "export/driver/link_optimizer.h"

#include "headless/files/file_system.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/images.h"

namespace {

using namespace brod;
using namespace test;

using LinkOptimizerTest = HostTest;

TEST_F(LinkOptimizerTest, LeavesFilesThatNeedWhatLiesBesideThem) {
  host::Service<headless::FileSystem>().AddServerVolume(Path());
  Write(u"bay.png", PngBytes({4, 4}));
  Write(u"HD/bay.png", PngBytes({8, 8}));
  Write(u"film.swf", "FWS");
  IDocument& document = OpenDocument(Path(u"a.lecd"), OnePage(R"(
    {"type": "image", "id": "bay", "file": "bay.png"},
    {"type": "image", "id": "film", "file": "film.swf"})"));
  const auto isCopied = [&](WideView id, AssetFormat format) {
    ArticleExportOptions options;
    options.AssetFormat = format;
    // The optimizer must stay alive until the return expression has been evaluated, because the
    // link is looked up under its effect. A file outside Path() counts as copied: bay is for PNG
    // but not for PDF, and film.swf is not even for PNG.
    const LinkOptimizer optimizer({&document, &document}, options);
    return !host::Links().GetFile({Item(document, id)}).IsWithin(Path());
  };
  EXPECT_TRUE(isCopied(u"bay", AssetFormat::kPng));
  EXPECT_FALSE(isCopied(u"bay", AssetFormat::kPdf));
  EXPECT_FALSE(isCopied(u"film", AssetFormat::kPng));
}

}  // namespace
