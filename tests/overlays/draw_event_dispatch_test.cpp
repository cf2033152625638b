/*
 * Sends draw events through the host's dispatcher and checks both the answer and what reaches the
 * setup providers. An `InstallDrawEventDispatch` ties the events to a pass and a list of providers
 * for as long as it lives, and two `Listener` objects note the calls they get, in order. For an
 * item, an answer of true means that it is not to be drawn as usual; for an abort check, it means
 * that the render has to stop. The last test does the same with the handler that suppresses
 * placeholders.
 */
#include <gmock/gmock.h>

#include "host/draw_events.h"
#include "host/error_utils.h"
#include "overlays/fpo_suppressor.h"
#include "overlays/overlay_builder.h"
#include "overlays/setup_provider.h"
#include "shared/error_codes.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/placeholders.h"

namespace test {
namespace {

using namespace brod;
using testing::ElementsAre;
using testing::IsEmpty;

/// Another plug-in's provider, which notes the calls of a render.
struct Listener final : IBroadsheetSetupProvider2 {
  // Always answers to the first interface but to the second only while `isSecond` is set, so one
  // class can play an older or a newer provider.
  ITWUnknown* QueryInterface(InterfaceID interface) const override {
    const bool has = interface == IBroadsheetSetupProvider::kIID || (isSecond && interface == kIID);
    return has ? const_cast<Listener*>(this) : nullptr;
  }
  // Nothing is counted, since the listeners are members of the fixture and live exactly as long as
  // it does.
  void AddRef() const override {}
  void Release() const override {}

  // The calls from here to `EndDocument` are not noted, so `calls` holds only what page and item
  // events bring about.
  ErrorCode BeginExport() override { return kSuccess; }
  void EndExport(bool) override {}
  ErrorCode BeginGatherOverlays() override { return kSuccess; }
  void EndGatherOverlays() override {}
  ErrorCode BeginDocument(IDocument&, Orientation, const ArticleExportOptions&) override {
    return kSuccess;
  }
  ErrorCode EndDocument(IDocument&, Orientation) override { return kSuccess; }

  ErrorCode OpenPage(IDocument&, UIDRef, int index, OverlayCreator*) override {
    return Note("open " + std::to_string(index), kSuccess);
  }
  // Returns a settable result, which lets a test make the closing of a page fail.
  ErrorCode ClosePage(IDocument&, UIDRef, int index, OverlayCreator*) override {
    return Note("close " + std::to_string(index), closeResult);
  }
  ErrorCode BeginPageDraw(IDocument&, UIDRef, DrawPass) override { return Note("begin", kSuccess); }
  ErrorCode EndPageDraw(IDocument&, UIDRef, DrawPass) override { return Note("end", kSuccess); }
  bool ParticipatesInPass(DrawPass pass) const override { return pass != DrawPass::kThumbnail; }
  SetupAnswer SetupOverlay(UIDRef, DrawPass, OverlayCreator*) override {
    return Note("item", answer);
  }
  SetupAnswer SetupOverlayWithContext(UIDRef, DrawPass, OverlayCreator*) override {
    return Note("item with context", answer);
  }

  // Passes the result through whatever its type, so that error codes and setup answers share one
  // log.
  template <class Result>
  Result Note(std::string call, Result result) {
    calls.push_back(std::move(call));
    return result;
  }

  bool isSecond = false;
  SetupAnswer answer = SetupAnswer::kDraw;
  ErrorCode closeResult = kSuccess;
  std::vector<std::string> calls;
};

class DrawEventTest : public HostTest {
 protected:
  static bool Send(DrawEventID event, UIDRef object, DrawFlags flags = kDrawForOutput) {
    return host::DrawEvents().Dispatch(event, {object, flags});
  }

  const LXFile film = Write(u"film.swf", Placeholder(R"(<fpo type="video" id="a"/>)"));
  const LXFile show = Write(u"show.swf", Placeholder(R"(<fpo type="slideshow" id="b"/>)"));
  // The page places both placeholder files, which is why they are written by the members above.
  IDocument& document = OpenDocument(Path(u"a.lecd"), OnePage(R"(
      {"type": "frame", "id": "frame"},
      {"type": "image", "id": "film", "file": "film.swf"},
      {"type": "image", "id": "show", "file": "show.swf"})"));
  const UIDRef item = Item(document, u"frame");
  Listener first;
  Listener second;
  const SetupProviderList providers{GetSetupProviderInterface(&first),
                                    GetSetupProviderInterface(&second)};
  SDKOverlayBuilder builder;
};

// The second provider is asked even when the first has handled the item or failed. `kHandled` only
// keeps the item from being drawn, while `kError` also turns the abort check true.
TEST_F(DrawEventTest, EveryProviderHearsAnItemAndAnErrorAbortsTheRender) {
  {
    const InstallDrawEventDispatch dispatch(DrawPass::kAsset, providers, &builder);
    EXPECT_FALSE(Send(DrawEventID::kItem, item));
    first.answer = SetupAnswer::kHandled;
    EXPECT_TRUE(Send(DrawEventID::kItem, item));
    EXPECT_FALSE(Send(DrawEventID::kAbortCheck, item));
    first.answer = SetupAnswer::kError;
    EXPECT_TRUE(Send(DrawEventID::kItem, item));
    EXPECT_TRUE(Send(DrawEventID::kAbortCheck, item));
  }
  // With the dispatch gone, neither its error nor its providers have any effect: this item is the
  // fourth sent, but the second provider noted three.
  EXPECT_FALSE(Send(DrawEventID::kAbortCheck, item));
  EXPECT_FALSE(Send(DrawEventID::kItem, item));
  EXPECT_THAT(second.calls, ElementsAre("item", "item", "item"));
}

// Three things must stay unheard: an item in a pass the providers decline, an item not drawn for
// output, and a spread outside the PDF pass.
TEST_F(DrawEventTest, ProvidersHearOnlyTheItemsOfTheirPassesThatAreDrawnForOutput) {
  {
    const InstallDrawEventDispatch dispatch(DrawPass::kThumbnail, providers, nullptr);
    Send(DrawEventID::kItem, item);
  }
  // `providers` was filled while this was still false, so the newer interface has to be looked up
  // after this point for "item with context" to be heard.
  second.isSecond = true;
  const InstallDrawEventDispatch dispatch(DrawPass::kDiscovery, providers, &builder);
  Send(DrawEventID::kItem, item, 0);
  Send(DrawEventID::kBeginSpread, document.GetSpreads()[0]);
  EXPECT_THAT(first.calls, IsEmpty());

  Send(DrawEventID::kItem, item);
  EXPECT_THAT(first.calls, ElementsAre("item"));
  EXPECT_THAT(second.calls, ElementsAre("item with context"));
}

// Beginning a spread opens a page and begins its draw; ending it runs the two closing calls. The
// first provider's failure to close keeps "close 0" from the second, unlike an error over an item,
// which does not stop the others from being asked. The page index still rises to 1 for the next
// spread.
TEST_F(DrawEventTest, ThePdfPassMakesThePageCallsAndReportsAFailureGlobally) {
  const UIDRef spread = document.GetSpreads()[0];
  const InstallDrawEventDispatch dispatch(DrawPass::kPdf, providers, nullptr);
  first.closeResult = kAssetNotFoundErr;
  EXPECT_FALSE(Send(DrawEventID::kBeginSpread, spread));
  EXPECT_TRUE(Send(DrawEventID::kEndSpread, spread));
  Send(DrawEventID::kBeginSpread, spread);

  EXPECT_THAT(first.calls, ElementsAre("open 0", "begin", "end", "close 0", "open 1", "begin"));
  EXPECT_THAT(second.calls, ElementsAre("open 0", "begin", "end", "open 1", "begin"));
  EXPECT_EQ(ErrorUtils::TWGetGlobalErrorCode(), kAssetNotFoundErr);
  EXPECT_TRUE(Send(DrawEventID::kAbortCheck, spread));
}

TEST_F(DrawEventTest, TheSuppressorKeepsOutThePlaceholdersOfItsFilter) {
  // The handler is installed for one call only, so each filter is tried alone. The braces make the
  // three events go out in the order written: the plain frame, the video and the slideshow.
  const auto suppressed = [&](FPOFilterPtr filter, DrawFlags flags) {
    const DrawEventHandlerScope scope(CreateFpoSuppressor(std::move(filter)));
    return std::vector{Send(DrawEventID::kItem, item, flags),
                       Send(DrawEventID::kPlacedItem, Item(document, u"film"), flags),
                       Send(DrawEventID::kItem, Item(document, u"show"), flags)};
  };
  EXPECT_THAT(suppressed(nullptr, kDrawForOutput), ElementsAre(false, true, true));
  // The default filter lets the video be drawn and still keeps out the slideshow, whereas no
  // filter at all keeps out both.
  EXPECT_THAT(suppressed(MakeDefaultFpoFilter(), kDrawForOutput), ElementsAre(false, false, true));
  EXPECT_THAT(suppressed(nullptr, 0), ElementsAre(false, false, false));
}

}  // namespace
}  // namespace test
