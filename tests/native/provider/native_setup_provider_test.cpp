/*
 * Drives the overlay setup provider through the calls of an export: options, start of export,
 * start of document, page, overlay and end. Begin covers the first three and stops at the first
 * error. The tests look at the error codes, at what lies in the temporary folder and at the answer
 * for one hidden object.
 */
#include "native/provider/native_setup_provider.h"

#include "host/file_system.h"
#include "shared/error_codes.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/overlay_labels.h"

namespace brod {
namespace {

class NativeSetupProviderTest : public test::HostTest {
 protected:
  ErrorCode Begin(const ArticleExportOptions& options) {
    // The options are set through a second interface of the same object, and this has to come
    // before BeginExport.
    Query<IQLM_InternalSetupProviderData>(provider_)->Set(options);
    BROD_TRY(provider_->BeginExport());
    return provider_->BeginDocument(document_, Orientation::kPortrait, options);
  }

  static ArticleExportOptions Options(AssetFormat format, const VersionTriple& viewer) {
    ArticleExportOptions options;
    options.AssetFormat = format;
    options.TargetViewerVersion = viewer;
    return options;
  }

  // The object stays hidden until it is triggered, which is what makes the answers below differ.
  IDocument& document_ = test::OpenDocument(
      Path(u"a.lecd"),
      test::OnePage(R"({"type": "multiState", "id": "show", "hiddenUntilTriggered": true, )" +
                    test::OverlayLabels({{"TapEnabled", "true"}}) +
                    R"(, "states": [{"items": []}]})"));
  InterfacePtr<IBroadsheetSetupProvider> provider_ =
      host::CreateObject<IBroadsheetSetupProvider>(kNativeOverlaySetupProviderClass);
};

TEST_F(NativeSetupProviderTest, RefusesAnArticleWithoutSizeOrViewer) {
  ArticleExportOptions flat;
  flat.WideDimension = 0;
  EXPECT_EQ(Begin(flat), kInvalidArgumentErr);
  EXPECT_EQ(Begin(Options(AssetFormat::kPng, {32, 1, 0})), kUnknownViewerVersionErr);
}

// An article counts as PDF when both the format and the viewer allow it: the oldest viewer gets
// neither the folder nor the hiding, even if PDF is asked for.
TEST_F(NativeSetupProviderTest, PdfArticlesHaveAnAssetFolderAndHideUntriggeredObjects) {
  const struct {
    AssetFormat format;
    VersionTriple viewer;
    bool asPdf;
  } kCases[] = {
      {AssetFormat::kPdf, kNewestViewerVersion, true},
      {AssetFormat::kPdf, kOldestViewerVersion, false},
      {AssetFormat::kPng, kNewestViewerVersion, false},
  };
  for (const auto& [format, viewer, asPdf] : kCases) {
    ASSERT_EQ(Begin(Options(format, viewer)), kSuccess);
    EXPECT_EQ(host::Files().List(TemporaryFolder())->size(), asPdf ? 1u : 0u);

    ASSERT_EQ(provider_->BeginPageDraw(document_, document_.GetPages()[0], DrawPass::kThumbnail),
              kSuccess);
    // Answering kHandled instead of kDraw keeps the untriggered object out of the page's picture.
    EXPECT_EQ(
        provider_->SetupOverlay(test::Item(document_, u"show"), DrawPass::kThumbnail, nullptr),
        asPdf ? SetupAnswer::kHandled : SetupAnswer::kDraw);

    // Ending the export removes the asset folder. The provider is used again for the next case,
    // whose count of entries relies on an empty folder.
    provider_->EndExport(true);
    EXPECT_TRUE(host::Files().List(TemporaryFolder())->empty());
  }
}

}  // namespace
}  // namespace brod
