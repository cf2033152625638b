#include <gmock/gmock.h>

#include "headless/collect/collect.h"
#include "headless/files/file_system.h"
#include "headless/ui/alerts.h"
#include "headless/ui/progress_manager.h"
#include "host/error_utils.h"
#include "host/labels.h"
#include "shared/error_codes.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/overlay_labels.h"

namespace {

using namespace test;
using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

std::string Overlay(const std::string& type, const std::string& path,
                    const std::string& more = {}) {
  return R"({"type": "frame", )" + more +
         OverlayLabels({{"Type", type}, {type == "WebView" ? "URL" : "AssetList", path}}) + "}";
}

class PackageResponder : public HostTest {
 protected:
  IDocument& Open(const std::vector<std::string>& items, WideView name = u"a.lecd") {
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;
    return OpenDocument(
        Path(u"doc") / name,
        OnePage(list, R"("layers": [{"name": "On"}, {"name": "Off", "visible": false}])"));
  }

  ErrorCode Collect(const std::vector<IDocument*>& documents, PackageOptions options = {},
                    WideView folder = u"out") {
    return headless::CollectDocuments(documents, {Path(folder), options}).code;
  }

  /// A label of the copy in "out", with "~" for the folder of the overlay assets.
  WideString CopiedLabel(WideView id, WideView name) {
    const IDocument& copy = *host::Documents().Open(Path(u"out/a.lecd")).document;
    const WideString key = u"kOrvexQLMInteractivity_" + WideString(name);
    return ReplaceAll(host::Labels().GetLabel(Item(copy, id), key),
                      Path(u"out/Overlay Assets").Path(), u"~");
  }

  /// Every file and folder of the test, and what the files hold.
  std::string Snapshot() const { return Shell("find . | sort; find . -type f -exec cat {} +").out; }

  headless::Alerts& alerts_ = host::Service<headless::Alerts>();
};

TEST_F(PackageResponder, CopiesEachFolderOnceUnderItsOwnNames) {
  for (const WideView file :
       {u"doc/Site/One.html", u"doc/Site/two.html", u"doc/Site/Img/Logo.PNG", u"doc/Spin/1.png",
        u"doc/spin/2.png", u"other/Spin/3.png", u"doc/skin/a_play.png"}) {
    Write(file, "x");
  }
  ASSERT_EQ(Shell("ln -s Spin doc/alias").status, 0);
  IDocument& document = Open({
      Overlay("WebView", "Site/One.html", R"("id": "one", )"),
      Overlay("WebView", "file://" + Path(u"doc/Site/two.html").Native(), R"("id": "two", )"),
      Overlay("WebView", "https://example.org/"),
      Overlay("360", "Spin"),
      Overlay("360", "alias/1.png", R"("id": "alias", )"),
      Overlay("360", "spin"),
      Overlay("360", "../other/Spin", R"("id": "other", )"),
      Overlay("Panorama", "Spin"),
      Overlay("Audio", ""),
      Overlay("", "skin", R"("items": [{"type": "sound", "url": "https://example.org/a.mp3"}], )"),
      Overlay("Ad", "gone"),
  });
  const std::string before = SavedText(document);

  ASSERT_EQ(Collect({&document}), kSuccess);
  EXPECT_THAT(FilesBelow(Path(u"out/Overlay Assets")),
              ElementsAre("Audio/skin/a_play.png", "Image Sequence/Spin/1.png",
                          "Image Sequence/Spin_2/3.png", "Image Sequence/spin/2.png",
                          "Panorama/Spin/1.png", "Web Content/Site/Img/Logo.PNG",
                          "Web Content/Site/One.html", "Web Content/Site/two.html"));
  EXPECT_EQ(CopiedLabel(u"one", u"URL"), u"~/Web Content/Site/One.html");
  EXPECT_EQ(CopiedLabel(u"two", u"URL"), u"~/Web Content/Site/two.html");
  EXPECT_EQ(CopiedLabel(u"alias", u"AssetList"), u"~/Image Sequence/Spin");
  EXPECT_EQ(CopiedLabel(u"other", u"AssetList"), u"~/Image Sequence/Spin_2");
  EXPECT_EQ(SavedText(document), before);
  EXPECT_FALSE(document.IsModified());
}

TEST_F(PackageResponder, FollowsThePackageOptions) {
  Write(u"doc/spin/1.png", "x");
  IDocument& document = Open({Overlay("360", "spin", R"("id": "spin", )"),
                              Overlay("Panorama", "gone", R"("layer": "Off", )")});

  ASSERT_EQ(Collect({&document}, {.copyLinkedFiles = false}, u"bare"), kSuccess);
  EXPECT_THAT(FilesBelow(Path(u"bare")), ElementsAre("a.lecd"));

  ASSERT_EQ(Collect({&document}, {.updateLinks = false, .includeAllItems = false}), kSuccess);
  EXPECT_TRUE(Path(u"out/Overlay Assets/Image Sequence/spin/1.png").IsFile());
  EXPECT_EQ(CopiedLabel(u"spin", u"AssetList"), u"spin");
  EXPECT_THAT(alerts_.Warnings(), IsEmpty());
}

TEST_F(PackageResponder, NeitherLoopsNorCopiesThePackageIntoItself) {
  Write(u"doc/index.html", "x");
  Write(u"doc/out/earlier.txt", "x");
  ASSERT_EQ(Shell("cd doc; ln -s . loop; ln -s nowhere broken; ln -s out way").status, 0);
  IDocument& document = Open({Overlay("WebView", "index.html")});
  ASSERT_EQ(Collect({&document}, {}, u"out"), kSuccess);
  EXPECT_THAT(FilesBelow(Path(u"out")),
              ElementsAre("Overlay Assets/Web Content/doc/index.html",
                          "Overlay Assets/Web Content/doc/out/earlier.txt", "a.lecd"));
  // The web view's folder is copied whole, so a copy made in it would join the next one.
  EXPECT_NE(Collect({&document}, {}, u"doc/out"), kSuccess);
  EXPECT_THAT(FilesBelow(Path(u"doc/out")), ElementsAre("earlier.txt"));
}

TEST_F(PackageResponder, WarnsOfMissingAssetsByPage) {
  const auto spread = [](const std::string& layout, const std::string& item) {
    return R"({"layout": ")" + layout + R"(", "pages": [{"size": [9, 9], "items": [)" + item +
           "]}]}";
  };
  IDocument& document = OpenDocument(
      Path(u"doc/b.lecd"), R"({"version": 1, "spreads": [)" +
                               spread("Tall", Overlay("Panorama", "")) + "," + spread("Tall", "") +
                               "," + spread("Wide", Overlay("WebView", "gone.html")) + "]}");
  EXPECT_EQ(Collect({&document}), kCancel);
  EXPECT_FALSE(Path(u"out").Exists());

  alerts_.AnswerWarningsWith(AlertAnswer::kContinue);
  EXPECT_EQ(Collect({&Open({}), &document}), kSuccess);
  const auto& warnings = alerts_.Warnings();
  ASSERT_EQ(warnings.size(), 2);
  EXPECT_EQ(warnings[0].code, brod::kMissingOverlayAssetsAlert);
  EXPECT_THAT(ToUtf8(warnings[0].text), EndsWith("page Tall:1, Wide:3."));
  EXPECT_EQ(warnings[1].code, brod::kBookMissingOverlayAssetsAlert);
  EXPECT_THAT(ToUtf8(warnings[1].text), HasSubstr("b.lecd"));
}

TEST_F(PackageResponder, LeavesTheFolderAsItWasWhereverABookIsCancelledOrAWriteFails) {
  for (const WideView file : {u"doc/spin/1.png", u"doc/pan/1.png", u"doc/bay.png"})
    Write(file, "new");
  for (const WideView file :
       {u"out/a.lecd", u"out/Links/doc/bay.png", u"out/Overlay Assets/Image Sequence/spin/1.png"}) {
    Write(file, "earlier");
  }
  const std::vector<IDocument*> book = {
      &Open({Overlay("360", "spin"), R"({"type": "image", "file": "bay.png"})"}),
      &Open({Overlay("Panorama", "pan")}, u"b.lecd")};
  auto& progress = host::Service<headless::ProgressManager>();
  auto& files = host::Service<headless::FileSystem>();

  for (const WideView folder : {u"out", u"new/out"}) {
    for (const bool cancels : {true, false}) {
      const std::string before = Snapshot();
      int step = 0;
      for (;; ++step) {
        cancels ? progress.CancelAfter(step) : files.FailWrite(step + 1);
        const ErrorCode code = Collect(book, {}, folder);
        if (code == kSuccess) break;
        if (cancels) {
          EXPECT_EQ(code, kCancel);
        } else {
          EXPECT_THAT(code, AnyOf(brod::kCannotCopyFileErr, kFailure));
        }
        ASSERT_EQ(Snapshot(), before) << step;
      }
      EXPECT_GT(step, 5);
      progress.SetCancelButton({});
      files.FailWrite(0);
      // The next collect would take these copies as its own, and write less.
      ASSERT_EQ(Shell("rm -rf new out/Links/2 'out/Overlay Assets/Image Sequence/spin_2' "
                      "'out/Overlay Assets/Panorama'")
                    .status,
                0);
    }
  }
}

TEST_F(PackageResponder, ReportsAFailedCopyAndIgnoresAnEndWithoutAStart) {
  Write(u"doc/spin/1.png", "x");
  Write(u"out/Overlay Assets/mine.txt", "x");
  IDocument& document = Open({Overlay("360", "spin")});
  const PackageDetails details{Path(u"out")};

  host::Service<headless::FileSystem>().FailWrite(1);
  EXPECT_EQ(host::Signals().Send({kBeforePackageDocumentSignal, &document, details}),
            brod::kCannotCopyFileErr);
  EXPECT_EQ(ErrorUtils::TWGetGlobalErrorCode(), brod::kCannotCopyFileErr);

  ASSERT_EQ(Collect({&document}), kSuccess);
  const std::string before = Snapshot();
  ErrorUtils::TWSetGlobalErrorCode(kCancel);
  EXPECT_EQ(host::Signals().Send({kAfterPackageDocumentSignal, nullptr, details}), kSuccess);
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
