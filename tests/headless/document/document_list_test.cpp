/*
 * Opens, saves and closes documents through the document list and looks at what reaches the disk.
 * One text holds the cases that are easy to lose in a round trip, and the tests compare saved
 * files with it either as JSON or byte by byte. Failures are injected by the number of the write,
 * to show that a save takes effect as a whole or not at all. The last tests check what belongs to
 * the file and not to its text: other names, links, owner and mode.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "headless/document/command_processor.h"
#include "headless/document/document.h"
#include "headless/document/signal_manager.h"
#include "headless/files/file_system.h"
#include "host/labels.h"
#include "host/links.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing::ElementsAre;

// Has a fractional size, a default label kept in two different ways, an empty label, a name beyond
// ASCII, a hidden layer and preferences with a null, which must all come through a save unchanged.
constexpr std::string_view kRichDocument = R"({
  "spreads": [{"layout": "V", "pages": [{"size": [768, 1024.5], "master": "A", "items": [
    {"id": "film", "type": "movie", "file": "a.mp4", "poster": "a.png", "delay": 2, "opacity": 1},
    {"type": "text", "label": "Note", "labels": {"z": "1", "empty": "", "a": "2"}, "runs": [
      {"item": {"type": "image", "id": "inline", "file": "b.png", "labels": {"Label": "Keyed"}}}]},
    {"type": "multiState", "id": "gallery", "states": [{}, {"name": "Gezeitenübersicht"}]}]}]}],
  "masters": [{"id": "A", "pages": [{"size": [1, 1], "items": [{"type": "frame", "id": "rule"}]}]}],
  "layers": [{"name": "Base"}, {"name": "Notes", "visible": false}],
  "preferences": {"other": {"kept": [1, null]}},
  "labels": {"kOrvexQLM_Version": "2"},
  "version": 1})";

class DocumentListTest : public HostTest {
 protected:
  IDocumentList& list = host::Documents();
  const LXFile file = Path(u"tides.lecd");
};

TEST_F(DocumentListTest, OneFileIsOneDocumentAndTheLastNamedIsActive) {
  IDocument& first = OpenDocument(file, OnePage(""));
  IDocument& made = list.New(100, 200);
  EXPECT_EQ(list.GetActiveDocument(), &made);
  // A new document has no file yet, so there is nowhere to save it.
  EXPECT_EQ(list.Save(made), kFailure);

  // The second path leads to the same file, so the open document is returned and made active. The
  // signals below show that this doesn't count as another opening.
  fs::create_symlink(file.Native(), Path(u"alias.lecd").Native());
  EXPECT_EQ(list.Open(Path(u"alias.lecd")).document, &first);
  EXPECT_EQ(list.GetActiveDocument(), &first);
  EXPECT_THAT(list.GetDocuments(), ElementsAre(&first, &made));
  EXPECT_THAT(host::Service<headless::SignalManager>().Sent(),
              ElementsAre(kOpenedDocumentSignal, kNewDocumentSignal));

  ASSERT_EQ(first.ShowLayer(0, false), kSuccess);
  list.Close(first);
  EXPECT_EQ(list.GetActiveDocument(), &made);
  // The layer change went with its document and can't be undone any more.
  EXPECT_FALSE(host::Commands().Undo());
}

TEST_F(DocumentListTest, SavingAltersNothingButWhatHasChanged) {
  IDocument& document = OpenDocument(file, kRichDocument);
  Json expected = Json::parse(kRichDocument);
  // Compared as text, so the order of members, the indentation and the final line break count too.
  EXPECT_EQ(SavedText(document), expected.dump(2) + '\n');

  Json& items = expected["spreads"][0]["pages"][0]["items"];
  const UIDRef anchored = Item(document, u"inline");
  ASSERT_EQ(host::Links().Relink({Item(document, u"film"), LinkRole::kPoster}, LXFile(u"x/a.png")),
            kSuccess);
  items[0]["poster"] = "x/a.png";
  // An empty value removes z but only empties the default label, which has a member of its own.
  // The label "empty" isn't named and stays. So z, empty, a become empty, a, new, with the new one
  // last.
  ASSERT_EQ(host::Labels().SetLabels(host::Hierarchy().GetParent(anchored),
                                     {{u"Label", u""}, {u"z", u""}, {u"new", u"3"}}),
            kSuccess);
  items[1]["label"] = "";
  items[1]["labels"] = {{"empty", ""}, {"a", "2"}, {"new", "3"}};
  // This item keeps its default label among its labels, and the change has to stay there and not
  // add a second member.
  ASSERT_EQ(host::Labels().SetLabel(anchored, kDefaultLabelKey, u"Still keyed"), kSuccess);
  items[1]["runs"][0]["item"]["labels"]["Label"] = "Still keyed";
  headless::Change(document, headless::FindNode(Item(document, u"gallery"))->activeState, 1);
  items[2]["active"] = 1;
  // The item is reached through page 0, but its label belongs to the master.
  ASSERT_EQ(host::Labels().SetLabel(Item(document, u"rule", 0), kDefaultLabelKey, u"A"), kSuccess);
  expected["masters"][0]["pages"][0]["items"][0]["label"] = "A";
  ASSERT_EQ(document.ShowLayer(1, true), kSuccess);
  expected["layers"][1]["visible"] = true;
  // The value is given as JSON text, so "7" comes out as a number. The slash is part of the key
  // and leads to no nested object.
  headless::Document::Of(document).GetModel().preferences["with/slash"] = "7";
  expected["preferences"]["with/slash"] = 7;

  ASSERT_EQ(list.Save(document), kSuccess);
  EXPECT_FALSE(document.IsModified());
  const std::string saved = Read(file);
  // Ordered JSON compares members in sequence, so a new member in the wrong place would fail here.
  EXPECT_EQ(Json::parse(saved), expected);
  EXPECT_EQ(SavedText(OpenDocument(file, saved)), saved);
}

TEST_F(DocumentListTest, AFailedSaveLeavesTheFileAsItWas) {
  IDocument& document = OpenDocument(file, kRichDocument);
  ASSERT_EQ(document.ShowLayer(1, true), kSuccess);
  // The first or the second write fails. Both times the document must stay modified, so that it
  // can be saved again, and no draft may be left beside the file.
  for (const int write : {1, 2}) {
    host::Service<headless::FileSystem>().FailWrite(write);
    EXPECT_EQ(list.Save(document), kFailure);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Read(file), kRichDocument);
    EXPECT_THAT(FilesBelow(Path()), ElementsAre("tides.lecd"));
  }
}

/// A file with other names is written over in place, once a draft of it all is on the disk, so
/// that every name keeps it; and a failure at any write puts the earlier bytes back.
TEST_F(DocumentListTest, AFileWithOtherNamesStaysOneFile) {
  IDocument& document = OpenDocument(file, kRichDocument);
  const LXFile other = Path(u"other.lecd");
  ASSERT_EQ(link(file.Native().c_str(), other.Native().c_str()), 0);
  // Replacing the file with a draft would leave this name with a lower count, and the other name
  // with the old text.
  const auto links = fs::hard_link_count(file.Native());
  ASSERT_EQ(document.ShowLayer(1, true), kSuccess);
  // Four writes can fail here, against two in the test above, because the file itself is written
  // after the draft.
  for (const int write : {1, 2, 3, 4}) {
    host::Service<headless::FileSystem>().FailWrite(write);
    EXPECT_EQ(list.Save(document), kFailure) << write;
    EXPECT_EQ(Read(file), kRichDocument) << write;
    EXPECT_THAT(FilesBelow(Path()), ElementsAre("other.lecd", "tides.lecd")) << write;
  }
  // Zero ends the injected failures, so the same document can now be saved.
  host::Service<headless::FileSystem>().FailWrite(0);
  ASSERT_EQ(list.Save(document), kSuccess);
  EXPECT_EQ(fs::hard_link_count(file.Native()), links);
  EXPECT_NE(Read(other), kRichDocument);
  EXPECT_EQ(Read(other), Read(file));
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("other.lecd", "tides.lecd"));
}

/// Saving as the superuser leaves a user's document theirs: the draft takes the owner, the group
/// and every bit of the mode before it takes the document's place.
TEST_F(DocumentListTest, SavingKeepsTheOwnerTheGroupAndTheMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another owner";
  Write(file, kRichDocument);
  constexpr uid_t kUser = 1000;
  constexpr gid_t kGroup = 1000;
  constexpr mode_t kSetGroupAndShared = 02640;
  // The owner is set before the mode, since chown may clear the set-group-ID bit.
  ASSERT_EQ(chown(file.Native().c_str(), kUser, kGroup), 0);
  ASSERT_EQ(chmod(file.Native().c_str(), kSetGroupAndShared), 0);
  IDocument& document = *list.Open(file).document;
  ASSERT_EQ(document.ShowLayer(1, true), kSuccess);
  ASSERT_EQ(list.Save(document), kSuccess);
  struct stat saved {};
  ASSERT_EQ(stat(file.Native().c_str(), &saved), 0);
  EXPECT_EQ(saved.st_uid, kUser);
  EXPECT_EQ(saved.st_gid, kGroup);
  // The mask drops the file type and keeps the permission and set-ID bits.
  EXPECT_EQ(saved.st_mode & 07777, kSetGroupAndShared);
  EXPECT_NE(Read(file), kRichDocument);
}

TEST_F(DocumentListTest, SavingKeepsALinkToTheFileAndWhoMayReadIt) {
  // Gives the group the right to write but not to read, a mode that a newly created file would
  // hardly have by chance.
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write;
  fs::permissions(Write(file, kRichDocument).Native(), shared);
  const LXFile alias = Path(u"alias.lecd");
  fs::create_symlink(file.Native(), alias.Native());

  ASSERT_EQ(list.Save(*list.Open(alias).document), kSuccess);
  // The save went through the link, so a draft put in place of the path as given would have
  // replaced the link with a file.
  EXPECT_TRUE(fs::is_symlink(alias.Native()));
  EXPECT_EQ(fs::status(file.Native()).permissions(), shared);
}

}  // namespace
}  // namespace test
