/*
 * Runs the article export through headless::ExportToFile and checks what it leaves in the alerts,
 * the signals, the stored preferences and the package. The fixture gives each test a registered
 * Listener and an open one-page document. Choose plays the user in the dialog, Run starts the
 * export, and the test then reads Alerted, listener.heard and PreferencesOf. The dialog's user,
 * the alerts, the progress texts and the global error are host state, so a test has to set up what
 * it needs there before it calls Run.
 */
#include "api/export_provider.h"

#include <gmock/gmock.h>

#include "api/export_preferences.h"
#include "headless/objects/object_model.h"
#include "headless/objects/service_registry.h"
#include "headless/ui/alerts.h"
#include "headless/ui/dialog_manager.h"
#include "headless/ui/file_export.h"
#include "headless/ui/progress_manager.h"
#include "host/error_utils.h"
#include "shared/export_warnings.h"
#include "support/article_test.h"
#include "support/xpath.h"

namespace {

using namespace brod;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// Records the export signals in the order they arrive and replies with a code the test can choose.
// With any answer but kSuccess to kBeforeExportSignal it vetoes the export.
class Listener final : public CResponder {
 public:
  static constexpr ImplementationID kID{0x7E570002};
  static constexpr ClassID kClass{0x7E570002};

  using CResponder::CResponder;

  std::vector<ServiceID> heard;
  LXFile file;
  ErrorCode answer = kSuccess;

  ErrorCode Respond(const Signal& signal) override {
    heard.push_back(signal.id);
    // Reads the details as ExportDetails, which holds because AddListener subscribes the class to
    // the three export signals and to no others.
    file = signal.Details<ExportDetails>()->file;
    return answer;
  }
};

// A size the test page accepts. The 100 by 100 used further down is refused with
// kPageSizeMismatchErr.
const ArticleExportChoices kSmallPng{
    .Width = 96, .Height = 128, .AssetFormat = ExportFormatChoice::kPng};

class ExportProvider : public ArticleTest {
 protected:
  // The factory and the class must be known before the registry announces the service, or the
  // query at the end would have no Listener to return. The result is the instance the host holds,
  // so a test that changes its answer changes what the export hears.
  static Listener& AddListener() {
    const ClassResource resource{Listener::kClass,
                                 {Bind<IResponder, Listener>()},
                                 {kBeforeExportSignal, kAfterExportSignal, kExportFailedSignal}};
    EXPECT_TRUE(host::ObjectModel().RegisterFactory(FactoryFor<Listener>()));
    EXPECT_TRUE(host::Service<headless::ObjectModel>().DeclareClass(resource));
    host::Service<headless::ServiceRegistry>().Announce(resource);
    return *host::QueryServices<Listener>(kBeforeExportSignal).back();
  }

  // The lambda copies choices and answer, because it runs later, during the export, when a
  // temporary passed by the caller is gone. It fills in the fields even for kCancel, so a
  // cancelled test shows that the edited values are dropped.
  static void Choose(const ArticleExportChoices& choices, DialogAnswer answer = DialogAnswer::kOK) {
    host::Service<headless::DialogManager>().SetUser([=](ArticleExportChoices& fields) {
      fields = choices;
      return answer;
    });
  }

  static InterfacePtr<IQLMArticleExportPrefs> PreferencesOf(const IDocument& owner) {
    return host::QueryPreferences<IQLMArticleExportPrefs>(owner);
  }

  ErrorCode Run(UserInterfaceMode mode = UserInterfaceMode::kFull) {
    return headless::ExportToFile(&document, Output(), u"article", mode);
  }

  // Returns the codes in the order the alerts were shown. It also compares each text with the one
  // ErrorUtils gives for its code, so every test that calls it checks the wording too.
  static std::vector<ErrorCode> Alerted() {
    std::vector<ErrorCode> codes;
    for (const auto& alert : host::Service<headless::Alerts>().Errors()) {
      EXPECT_EQ(alert.text, ErrorUtils::TWGetErrorString(alert.code));
      codes.push_back(alert.code);
    }
    return codes;
  }

  // Members are initialised in the order they are declared, so the listener is in place before the
  // document opens.
  Listener& listener = AddListener();
  IDocument& document = Open(OnePage(""));
};

TEST_F(ExportProvider, StoresTheDialogsChoiceAndExportsBetweenTheSignals) {
  ArticleExportChoices choices{96, 128, true, true, u"", ExportFormatChoice::kJpeg};
  Choose(choices);
  // An error left over from earlier work must not make this export fail, so one is planted just
  // before the run.
  ErrorUtils::TWSetGlobalErrorCode(kFailure);
  EXPECT_EQ(Run(), kSuccess);

  EXPECT_THAT(Alerted(), IsEmpty());
  EXPECT_THAT(listener.heard, ElementsAre(kBeforeExportSignal, kAfterExportSignal));
  EXPECT_EQ(listener.file, Output());
  EXPECT_EQ(PreferencesOf(document)->Get(), choices);
  EXPECT_FALSE(host::Service<headless::ProgressManager>().Texts().empty());
  // The chosen values can be followed into the index: 96 comes back as the width, and kJpeg gives
  // the rendition its .jpg ending.
  const std::string index = ItemOf(ReadPackage(Output()), "Article.xml");
  EXPECT_EQ(XPath(index, "/article/@width"), "96");
  EXPECT_EQ(XPath(index, "/article/@smoothScrolling"), "true");
  EXPECT_EQ(XPath(index, "/article/@layout"), "horizontal");
  EXPECT_EQ(XPath(index, "//rendition/@href"), "StackResources/asset_P1_0.jpg");
}

TEST_F(ExportProvider, DoesNothingWhenTheDialogIsCancelledOrTheFormatIsAnothers) {
  Choose(kSmallPng, DialogAnswer::kCancel);
  // A cancelled dialog counts as success. That differs from a cancel during the export itself,
  // which returns kCancel.
  EXPECT_EQ(Run(), kSuccess);
  MemoryStream stream;
  // The document is null here, yet no alert follows, because the unfamiliar format name ends the
  // call first. With u"article" a null document raises kNoDocumentErr.
  host::CreateObject<IExportProvider>(kArticleExportProviderClass)
      ->ExportToStream(stream, nullptr, u"Poster", UserInterfaceMode::kFull);

  EXPECT_THAT(Alerted(), IsEmpty());
  EXPECT_THAT(listener.heard, IsEmpty());
  EXPECT_EQ(PreferencesOf(document)->Get(), ArticleExportChoices{});
  EXPECT_FALSE(Output().Exists());
}

// A failure the user has seen in an alert is returned as kSuccess, so the codes have to be read
// from the alerts.
TEST_F(ExportProvider, ShowsEachFailureInAnAlert) {
  const auto full = UserInterfaceMode::kFull;
  EXPECT_EQ(headless::ExportToFile(nullptr, Output(), u"article", full), kSuccess);
  EXPECT_EQ(headless::ExportToFile(&document, {}, u"article", full), kSuccess);
  // No user has been set yet, so the dialog cannot be answered and the export reports
  // kNoPreferencesDialogErr.
  EXPECT_EQ(Run(), kSuccess);
  Choose({.Width = 100, .Height = 100});
  EXPECT_EQ(Run(), kSuccess);
  EXPECT_THAT(Alerted(), ElementsAre(kNoDocumentErr, kNoOutputFileErr, kNoPreferencesDialogErr,
                                     kPageSizeMismatchErr));
  // Four failures leave only two signals. The first three stop before kBeforeExportSignal, and
  // only the size mismatch gets far enough to be announced and then reported as failed.
  EXPECT_THAT(listener.heard, ElementsAre(kBeforeExportSignal, kExportFailedSignal));
  EXPECT_FALSE(Output().Exists());
}

TEST_F(ExportProvider, HandsOnWarningsAsNoticesAndACancelWithoutAnAlert) {
  // The second state has no items, which is what raises kEmptyStateWarning while the export still
  // succeeds.
  IDocument& states = Open(OnePage(R"({"type": "multiState", "bounds": [10, 10, 40, 40],
    "labels": {"kOrvexQLMInteractivity_SwipeEnabled": "true"},
    "states": [{"items": [{"type": "frame", "fill": "#ff0000"}]}, {"items": []}]})"));
  Choose(kSmallPng);
  EXPECT_EQ(headless::ExportToFile(&states, Output(), u"article", UserInterfaceMode::kFull),
            kSuccess);
  EXPECT_THAT(host::Service<headless::Alerts>().Notices(),
              ElementsAre(ErrorUtils::TWGetErrorString(kEmptyStateWarning)));
  // The warnings must be gone once they are shown, or the next export would repeat them.
  EXPECT_THAT(GetExportWarnings(), IsEmpty());

  host::Service<headless::ProgressManager>().CancelAfter(1);
  EXPECT_EQ(Run(), kCancel);
  EXPECT_THAT(Alerted(), IsEmpty());
}

TEST_F(ExportProvider, StopsAtAVetoWhichWithoutATextBecomesTheGlobalError) {
  Choose(kSmallPng);
  listener.answer = ErrorCode{0x7E57};
  EXPECT_EQ(Run(), listener.answer);
  // After a veto the listener gets no kExportFailedSignal, and its own code comes back from Run
  // instead of kSuccess.
  EXPECT_THAT(listener.heard, ElementsAre(kBeforeExportSignal));
  EXPECT_FALSE(Output().Exists());
}

TEST_F(ExportProvider, WithoutTheUserInterfaceUsesWhatIsStoredAndSetsTheGlobalError) {
  // Nothing is stored yet, so the default width is refused. No dialog steps in to ask for one, and
  // the code reaches the caller directly.
  EXPECT_EQ(Run(UserInterfaceMode::kNone), kInvalidWidthErr);
  PreferencesOf(document)->Set(kSmallPng);
  EXPECT_EQ(Run(UserInterfaceMode::kMinimal), kSuccess);
  EXPECT_TRUE(Output().IsFile());
  EXPECT_THAT(Alerted(), IsEmpty());
  EXPECT_THAT(host::Service<headless::ProgressManager>().Texts(), IsEmpty());
}

TEST_F(ExportProvider, PreferencesLastWithTheDocument) {
  document.SetModified(false);
  // Resetting preferences that already hold the defaults is no change, so the document must not
  // become modified.
  PreferencesOf(document)->Reset();
  EXPECT_FALSE(document.IsModified());

  ArticleExportChoices choices{1536, 2048, true, false, u"Größe", ExportFormatChoice{65535}};
  PreferencesOf(document)->Set(choices);
  EXPECT_TRUE(document.IsModified());
  // The format is stored in 16 bits and read back with a sign: 65535 is 0xFFFF, which returns as
  // -1.
  choices.AssetFormat = ExportFormatChoice{-1};
  EXPECT_EQ(PreferencesOf(Open(SavedText(document)))->Get(), choices);

  // One undo is enough to bring back the defaults, so Set has to be a single step.
  ASSERT_TRUE(host::Commands().Undo());
  EXPECT_EQ(PreferencesOf(document)->Get(), ArticleExportChoices{});
}

TEST_F(ExportProvider, TheCommandChangesNothingWhileAnErrorIsPending) {
  const auto other = Query<IQLMArticleExportPrefs>(GetExecutionContextSession()->Workspace());
  // The source differs from the document's defaults, so a copy made in spite of the pending error
  // would show in the last check.
  other->Set(kSmallPng);
  ErrorUtils::TWSetGlobalErrorCode(kOutOfMemory);
  EXPECT_EQ(ProcessSetArticleExportPrefsCommand(*other, document), kOutOfMemory);
  EXPECT_EQ(PreferencesOf(document)->Get(), ArticleExportChoices{});
}

}  // namespace
