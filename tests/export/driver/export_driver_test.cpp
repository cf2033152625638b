/*
 * Drives whole exports and checks what surrounds the drawing: the calls to setup providers,
 * progress, usage events, metadata, dates, the parts list and links to server files. A provider
 * registered with the host's object model notes the calls it gets and can fail at a chosen one, so
 * tests read the order of an export from its list and stop the export where they like. The fixture
 * registers it before a document is opened or exported. Results are read from the package, from
 * the host's services, and from the files left in the test's folder.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "export/metadata.h"
#include "headless/files/file_system.h"
#include "headless/objects/object_model.h"
#include "headless/objects/service_registry.h"
#include "headless/ui/progress_manager.h"
#include "headless/ui/usage_data.h"
#include "host/graphics.h"
#include "host/links.h"
#include "overlays/setup_provider.h"
#include "shared/export_warnings.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/xpath.h"

namespace {

using namespace brod;
using namespace test;
using testing::ElementsAre;
using testing::IsSupersetOf;

/// Another plug-in's provider: it notes its calls, and describes one hyperlink on each page.
class Witness final : public CTWUnknown<IBroadsheetSetupProvider> {
 public:
  static constexpr ImplementationID kID{0x7E570001};
  static constexpr ClassID kClass{0x7E570001};

  using CTWUnknown::CTWUnknown;

  // Grows over all exports of a test, so a test that compares the tail or the whole list after a
  // second export has to allow for the earlier calls or clear them.
  std::vector<std::string> calls;
  /// Gives the answer to each call.
  std::function<ErrorCode(const std::string&)> answer = [](const auto&) { return kSuccess; };

  ErrorCode BeginExport() override { return Note("begin"); }
  // Has no result to give, so it is noted directly and `answer` is not asked. EndGatherOverlays
  // does the same.
  void EndExport(bool success) override { calls.push_back(success ? "end" : "failed"); }
  ErrorCode BeginGatherOverlays() override { return Note("gather"); }
  void EndGatherOverlays() override { calls.push_back("gathered"); }
  ErrorCode BeginDocument(IDocument&, Orientation orientation,
                          const ArticleExportOptions&) override {
    return Note(orientation == Orientation::kPortrait ? "portrait" : "landscape");
  }
  ErrorCode EndDocument(IDocument&, Orientation) override { return Note("/document"); }
  ErrorCode OpenPage(IDocument&, UIDRef, int index, OverlayCreator*) override {
    return Note(fmt::format("page {}", index));
  }
  // When `answer` fails "/page", BROD_TRY returns before the overlay is created. The index keeps
  // the IDs apart within a document: link0 on the first page, link1 on the second.
  ErrorCode ClosePage(IDocument&, UIDRef, int index, OverlayCreator* creator) override {
    BROD_TRY(Note("/page"));
    return creator->CreateOverlay(DictionaryOf({{u"Type", u"Hyperlink"},
                                                {u"ID", u"link" + IntegerText(index)},
                                                {u"Bounds", NewRectArray({10, 20, 30, 40})},
                                                {u"URL", u"https://example.org/"}}));
  }
  // The pass is noted by its number, so the expected lists depend on the numeric values of
  // DrawPass.
  ErrorCode BeginPageDraw(IDocument&, UIDRef, DrawPass pass) override {
    return Note(fmt::format("pass {}", static_cast<int>(pass)));
  }
  // Asks `answer` without noting the call, so "/pass" can be made to fail but does not appear in
  // `calls`.
  ErrorCode EndPageDraw(IDocument&, UIDRef, DrawPass) override { return answer("/pass"); }
  // Declining to take part does not spare the provider BeginPageDraw: the expected lists still
  // hold the passes.
  bool ParticipatesInPass(DrawPass) const override { return false; }
  SetupAnswer SetupOverlay(UIDRef, DrawPass, OverlayCreator*) override { return {}; }
  SetupAnswer SetupOverlayWithContext(UIDRef, DrawPass, OverlayCreator*) override { return {}; }

 private:
  // The call is in the list before `answer` is asked, so a failing call is recorded too. `answer`
  // gets a reference into the vector and must not add to `calls` while it uses it.
  ErrorCode Note(const std::string& call) { return answer(calls.emplace_back(call)); }
};

constexpr char kTwoPages[] = R"({"version": 1,
  "spreads": [{"pages": [{"size": [96, 128]}]}, {"pages": [{"size": [96, 128]}]}]})";
constexpr char kWidePage[] = R"({"version": 1, "spreads": [{"pages": [{"size": [128, 96]}]}]})";
// The size of the pages in kTwoPages, so their portrait coordinates come out unscaled: the second
// page begins at 128.
const Entries kSmall = {{u"Width", 96}, {u"Height", 128}};

class ExportDriver : public ArticleTest {
 protected:
  // The class is registered and declared before it is announced as a service. Taking the last
  // service object relies on the newest announcement coming last. The returned reference owns
  // nothing, so the registry has to keep the object for as long as the test uses it.
  static Witness& AddWitness() {
    const ClassResource resource{
        Witness::kClass, {Bind<IBroadsheetSetupProvider, Witness>()}, {kSetupProviderService}};
    EXPECT_TRUE(host::ObjectModel().RegisterFactory(FactoryFor<Witness>()));
    EXPECT_TRUE(host::Service<headless::ObjectModel>().DeclareClass(resource));
    host::Service<headless::ServiceRegistry>().Announce(resource);
    return *Query<Witness>(host::ServiceRegistry().GetServiceObjects(kSetupProviderService).back());
  }

  // Set up with the fixture's members, so the provider is in place before a test body or a derived
  // fixture opens a document.
  Witness& witness = AddWitness();
  headless::ProgressManager& progress = host::Service<headless::ProgressManager>();
  headless::FileSystem& files = host::Service<headless::FileSystem>();
};

TEST_F(ExportDriver, TakesTheProvidersThroughBothDocumentsAndStacksTheirOverlays) {
  const std::string index = ItemOf(ExportPair(kTwoPages, kWidePage, kSmall), "Vellum.xml");
  // Pass 0 comes on the first page of each document alone, after passes 1 and 2. Pass 3 comes
  // once, when both documents are closed and before the end of the export.
  EXPECT_THAT(witness.calls,
              ElementsAre("begin", "portrait",                                           //
                          "page 0", "pass 1", "pass 2", "pass 0", "/page",               //
                          "page 1", "pass 1", "pass 2", "/page", "/document",            //
                          "landscape", "page 0", "pass 1", "pass 2", "pass 0", "/page",  //
                          "/document", "pass 3", "end"));
  // Each page's link lies at y = 20. In the stacked article the second page starts below the
  // first, which is 128 high, so its link is at 128 + 20 = 148.
  EXPECT_THAT(XPathAll(index, "//overlay/portraitBounds/rectangle/@y"), ElementsAre("20", "148"));
  EXPECT_THAT(XPathAll(index, "//overlay/landscapeBounds/rectangle/@y"), ElementsAre("20"));
}

TEST_F(ExportDriver, GathersOverlaysWithoutWritingAFile) {
  IDocument& document = Open(kTwoPages);
  // Counted after the document is opened, so that only writes made by gathering would show.
  const std::int64_t writes = files.WriteCount();
  EXPECT_EQ(Overlays(&document).size(), 2U);
  EXPECT_THAT(witness.calls, ElementsAre("gather", "portrait", "page 0", "pass 4", "/page",
                                         "page 1", "pass 4", "/page", "/document", "gathered"));
  EXPECT_EQ(files.WriteCount(), writes);

  // Every call that returns a code now fails, the first being "gather". The caller still gets a
  // dictionary, with nothing in it, and the provider still hears "gathered".
  witness.answer = [](const auto&) { return kAssetNotFoundErr; };
  ObjectPtr overlays;
  EXPECT_EQ(Facade()->GetOverlaysDictionary(&document, nullptr, Options(), overlays),
            kAssetNotFoundErr);
  EXPECT_EQ(overlays->GetCount(), 0U);
  EXPECT_EQ(witness.calls.back(), "gathered");
}

TEST_F(ExportDriver, StopsAtAProvidersFirstFailureAndStillTellsItOfTheEnd) {
  IDocument& document = Open(kTwoPages);
  Write(Output(), "earlier");
  // These points lie before, within and after the pages. "page 1" fails only once the first page
  // has gone through, and "begin" fails before any document is begun.
  for (const std::string failing :
       {"begin", "portrait", "page 1", "pass 2", "/page", "/document"}) {
    // Leaves only this round's calls. The shortest list, when "begin" fails, is exactly the two
    // that are compared below.
    witness.calls.clear();
    // Holds `failing` by reference, which is good only for this round. The answer is replaced
    // after the loop before another export runs.
    witness.answer = [&](const auto& call) {
      return call == failing ? kAssetNotFoundErr : kSuccess;
    };
    EXPECT_EQ(TryExport(document, kSmall), kAssetNotFoundErr);
    // The failing call is followed directly by EndExport(false): no further page or document is
    // begun, and the open ones are not closed.
    EXPECT_THAT(std::vector(witness.calls.end() - 2, witness.calls.end()),
                ElementsAre(failing, "failed"));
  }

  // Here the provider throws instead of returning a code. The driver has to turn the graphics
  // error into kOutOfMemory and still tell the provider of the failure.
  witness.answer = [](const auto& call) {
    if (call == "/pass") throw VXL_NT_MT::CVXLError(GraphicsError::kOutOfMemory, "no room");
    return kSuccess;
  };
  EXPECT_EQ(TryExport(document, kSmall), kOutOfMemory);
  EXPECT_EQ(witness.calls.back(), "failed");
  // Seven failed exports, six in the loop and this one, have left the old package as it was.
  EXPECT_EQ(Read(Output()), "earlier");
}

TEST_F(ExportDriver, ShowsProgressOnlyWhenAskedAndLogsEveryExport) {
  IDocument& document = Open(kTwoPages);
  EXPECT_EQ(TryExport(document, {{u"AssetFormat", u"jpeg"}, {u"Layout", u"None"}}),
            kEmptyPortraitLayoutErr);
  Export(document, kSmall);
  EXPECT_THAT(progress.Texts(), testing::IsEmpty());
  auto& usage = host::Service<headless::UsageData>();
  // The export refused for its empty layout is logged as well, with the format it asked for.
  // kSmall names no format, and that export is logged as png.
  EXPECT_THAT(usage.Events(), ElementsAre(UsageEvent{"Export", "Default:jpeg", "Vellum"},
                                          UsageEvent{"Export", "Default:png", "Vellum"}));

  usage.SetEnabled(false);
  Export(document, {{u"ShowProgressBar", true}});
  EXPECT_THAT(progress.Texts(), IsSupersetOf({u"Exporting the article", u"Page 1", u"Page 2",
                                              u"Packaging the article"}));
  for (const WideString& text : progress.Texts()) EXPECT_FALSE(text.starts_with(u"kBrod"));
  // Still the two events from before: the export made with logging switched off adds none.
  EXPECT_EQ(usage.Events().size(), 2U);
}

// The caller's title stands over the document's "Tides", while the author, which the caller left
// out, is taken from the document.
TEST_F(ExportDriver, CompletesTheCallersMetadataFromTheDocumentAndClearsItsTrust) {
  IDocument& document = Open(OnePage("", R"("info": {"title": "Tides", "authors": ["A", "B"]})"));
  Metadata metadata;
  metadata.SetTitle(u"High water");
  metadata.SetIsTrustedContent(true);
  const std::string index = ItemOf(ExportPair(&document, nullptr, {}, &metadata), "Vellum.xml");
  EXPECT_EQ(XPath(index, "//region/metadata/title"), "High water");
  EXPECT_EQ(XPath(index, "//region/metadata/author"), "A");
  EXPECT_THAT(GetExportWarnings(), ElementsAre(kTrustedContentClearedWarning));
  // The flag is cleared for the package only. The caller's own object, passed by pointer, keeps
  // it.
  EXPECT_TRUE(metadata.IsTrustedContent());
}

TEST_F(ExportDriver, KeepsWhatTheCallerGaveOverANewerDocument) {
  // The portrait document fills the author, and so dates the metadata by its file; the newer
  // landscape document then replaces that author, but not the caller's title.
  IDocument& portrait = Open(OnePage("", R"("info": {"title": "Ebb", "authors": ["Old"]})"));
  IDocument& landscape = Open(
      R"({"version": 1, "info": {"title": "Flood", "authors": ["New"], "description": "Tides"},
          "spreads": [{"pages": [{"size": [1024, 768]}]}]})");
  // doc1.lecd is the document opened first, the portrait. An old date on it makes the landscape
  // file the newer one whatever the speed of the test.
  ASSERT_EQ(Shell("touch -d 2001-01-01T00:00:00Z doc1.lecd").status, 0);
  Metadata metadata;
  metadata.SetTitle(u"High water");
  const std::string index = ItemOf(ExportPair(&portrait, &landscape, {}, &metadata), "Vellum.xml");
  EXPECT_EQ(XPath(index, "//region/metadata/title"), "High water");
  EXPECT_EQ(XPath(index, "//region/metadata/author"), "New");
  EXPECT_EQ(XPath(index, "//region/metadata/description"), "Tides");
}

TEST_F(ExportDriver, DatesTheArticleByItsNewestInput) {
  IDocument& portrait = Open(kTwoPages);
  IDocument& landscape = Open(kWidePage);
  // doc2.lecd is the landscape document. Its date lies far beyond the present, so it is later than
  // that of the portrait, which has just been written.
  ASSERT_EQ(Shell("touch -d 2201-02-03T04:05:06Z doc2.lecd").status, 0);
  EXPECT_EQ(XPath(ItemOf(ExportPair(&portrait, &landscape, kSmall), "Vellum.xml"),
                  "/vellum/@lastUpdated"),
            "2201-02-03T04:05:06Z");
}

TEST_F(ExportDriver, LeavesItsFilesInAWorkFolderThatTheCallerNames) {
  // The folder is made beforehand. What the export puts there has to stay after it ends, unlike in
  // the temporary folder.
  ASSERT_TRUE(files.CreateFolder(Path(u"made")));
  Export(kTwoPages, {{u"LocationForGeneratedAssets", Path(u"made")},
                     {u"OutputPlistFile", Path(u"parts.plist")}});
  EXPECT_THAT(FilesBelow(Path(u"made")), IsSupersetOf({"asset_P2.png", "thumb_P2.png"}));
  EXPECT_TRUE(Path(u"parts.plist").IsFile());
}

TEST_F(ExportDriver, SettlesThePartsListBeforeThePackageTakesItsPlace) {
  IDocument& document = Open(kTwoPages);
  Write(Output(), "earlier");
  // The folder "missing" does not exist, so the list cannot be written. The export must find this
  // out while the earlier package is still in place.
  EXPECT_EQ(TryExport(document, {{u"OutputPlistFile", Path(u"missing/parts.plist")}}),
            kCannotWritePropertyListErr);
  EXPECT_EQ(Read(Output()), "earlier");
  // Neither a half-made package nor another leftover lies beside the two files.
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("doc1.lecd", "out.article"));

  // Each package is listed under its own name, with the bytes that it now holds.
  Export(document, {{u"OutputPlistFile", Path(u"parts.plist")},
                    {u"OverlayResourceFile", Path(u"overlays.article")}});
  // Opens each package by the name in the list, relative to the test's folder, and compares
  // downloadSize with the sum of its items' compressed sizes. A size taken before the package was
  // finished would print False.
  const Outcome listed = Shell(R"(python3 -c '
import plistlib, zipfile
for part in plistlib.load(open("parts.plist", "rb"))[0]["parts"]:
    items = zipfile.ZipFile(part["file"]).infolist()
    print(part["file"], part["downloadSize"] == sum(i.compress_size for i in items))')");
  EXPECT_EQ(listed.out, "out.article True\noverlays.article True\n") << listed.err;

  // A list of a folder that the export does not name would be empty.
  Export(document, {{u"OutputPlistFile", Path(u"parts.plist")}});
  const Entries intoFolder = {{u"OutputToDirectory", true},
                              {u"OutputPlistFile", Path(u"parts.plist")}};
  EXPECT_EQ(TryExport(document, intoFolder), kCannotWritePropertyListErr);
  // One set of four keys means one part: the last successful export named no overlay package. The
  // refused export left that list as it was.
  EXPECT_THAT(XPathAll(Read(Path(u"parts.plist")), "//dict/array/dict/key"),
              ElementsAre("file", "downloadSize", "uncompressedSize", "md5"));
  EXPECT_THAT(FilesBelow(Path()),
              ElementsAre("doc1.lecd", "out.article", "overlays.article", "parts.plist"));
}

class ServerLinks : public ExportDriver {
 protected:
  // The member initializers run before this body, so both documents are opened and their links
  // recorded before the pictures are written and the volume is added.
  ServerLinks() {
    files.AddServerVolume(Path(u"server"));
    // Two pictures share the name bay.png in different folders. Local copies kept by name alone
    // would overwrite each other, and the colours would show it.
    Write(u"server/a/bay.png", PngBytes({4, 4, kRed}));
    Write(u"server/b/bay.png", PngBytes({4, 4, kBlue}));
    Write(u"local.png", PngBytes({4, 4, kGreen}));
    // Looks at the links when the portrait document is begun. By then those of the landscape
    // document must lead to the copies too.
    witness.answer = [this](const auto& call) {
      if (call == "portrait") linkedDuringExport = LinkedFiles();
      return kSuccess;
    };
  }

  std::vector<LXFile> LinkedFiles() const {
    return {host::Links().GetFile({Item(tall, u"a")}), host::Links().GetFile({Item(tall, u"b")}),
            host::Links().GetFile({Item(tall, u"c")}), host::Links().GetFile({Item(wide, u"a")})};
  }

  IDocument& tall = Open(OnePage(R"(
    {"type": "image", "id": "a", "file": "server/a/bay.png", "bounds": [0, 0, 100, 100]},
    {"type": "image", "id": "b", "file": "server/b/bay.png", "bounds": [100, 0, 100, 100]},
    {"type": "image", "id": "c", "file": "local.png", "bounds": [200, 0, 100, 100]})"));
  IDocument& wide = Open(R"({"version": 1, "spreads": [{"pages": [{"size": [1024, 768],
    "items": [{"type": "image", "id": "a", "file": "server/a/bay.png"}]}]}]})");
  // Has to be declared after `tall` and `wide`, since LinkedFiles() reads both and members are
  // initialized in the order of their declaration.
  const std::vector<LXFile> original = LinkedFiles();
  std::vector<LXFile> linkedDuringExport;
};

TEST_F(ServerLinks, LeadToLocalCopiesDuringTheExportAlone) {
  // The two marks differ, so the export has to restore each document's own: clearing or setting
  // both would fail one of the checks below.
  tall.SetModified(false);
  wide.SetModified(true);
  const Picture page = DecodeImage(ItemOf(ExportPair(&tall, &wide), "StackResources/asset_P1.png"));
  // The points are the middles of the frames of "a" and "b", each 100 wide.
  EXPECT_EQ(page.At(50, 50), kRed);
  EXPECT_EQ(page.At(150, 50), kBlue);

  EXPECT_TRUE(linkedDuringExport[0].IsWithin(TemporaryFolder()));
  EXPECT_TRUE(linkedDuringExport[1].IsWithin(TemporaryFolder()));
  EXPECT_EQ(linkedDuringExport[2], original[2]);
  // The same server file in both documents is served by a single copy. The local picture above
  // keeps its own link.
  EXPECT_EQ(linkedDuringExport[3], linkedDuringExport[0]);
  EXPECT_EQ(LinkedFiles(), original);
  EXPECT_FALSE(tall.IsModified());
  EXPECT_TRUE(wide.IsModified());
}

TEST_F(ServerLinks, AllStayOnTheServerWhenOneCannotBeCopied) {
  // Set after the fixture has written its files, so the failure falls within the export.
  files.FailWrite(3);
  ExportPair(&tall, &wide);
  // The export goes on without copies: had it stopped before the portrait document was begun, this
  // list would be empty. No link may be left on a copy while another stays on the server.
  EXPECT_EQ(linkedDuringExport, original);
}

}  // namespace
