/*
 * Checks the facade's calls outside jobs: metadata maps, dictionary storage, version reports and
 * direct exports. Most tests call the facade and read the result back through it, while the export
 * test opens the written package and queries its index. Failures are expected as error codes or
 * empty results. Metadata made by the facade has to be handed back to it for deletion.
 */
#include <gmock/gmock.h>

#include "host/iso_time.h"
#include "shared/export_options.h"
#include "support/article_test.h"
#include "support/xpath.h"

namespace {

using namespace brod;
using namespace test;
using Facade::StorageFormat;
using testing::ElementsAre;

using FacadeTest = ArticleTest;

TEST_F(FacadeTest, FillsAMetadataMap) {
  const auto facade = host::QueryUtils<Facade::IBroadsheetFacade>();
  Metadata* metadata = facade->CreateMetadata();
  // Releases the map however the test ends, since the facade hands out a plain pointer that the
  // caller has to give back.
  const ScopeExit release([&] { facade->DeleteMetadata(metadata); });

  // A comma is added only when the text so far is not empty. So "a", "", "b" gives "a,,b" and "a",
  // "" gives "a,", but "", "a" gives just "a", because the text is still empty when "a" arrives.
  const std::pair<std::vector<WideString>, WideView> kTags[] = {
      {{u"a", u"", u"b"}, u"a,,b"}, {{u"", u"a"}, u"a"}, {{u"a", u""}, u"a,"}, {{}, u""}};
  for (const auto& [tags, text] : kTags) {
    EXPECT_EQ(facade->SetMetadataTags(metadata, tags), kSuccess);
    EXPECT_EQ(facade->GetMetadataValue(metadata, u"tags"), text);
  }

  using Setter = ErrorCode (Facade::IBroadsheetFacade::*)(Metadata*, WideView);
  // Each setter stores its own key as the value, so one that wrote to a neighbour's key would be
  // caught by the lookup.
  const std::pair<Setter, WideView> kTexts[] = {
      {&Facade::IBroadsheetFacade::SetMetadataDescription, u"description"},
      {&Facade::IBroadsheetFacade::SetMetadataCategory, u"category"},
      {&Facade::IBroadsheetFacade::SetMetadataAuthor, u"author"},
      {&Facade::IBroadsheetFacade::SetMetadataKicker, u"kicker"}};
  for (const auto& [set, key] : kTexts) {
    EXPECT_EQ(((*facade).*set)(metadata, key), kSuccess);
    EXPECT_EQ(facade->GetMetadataValue(metadata, key), key);
  }

  // Month, day and time are padded to two digits, so 3, 7, 9, 5, 2 is written as 03-07T09:05:02.
  EXPECT_EQ(facade->SetMetadataDate(metadata, LXTime::FromCalendar({2014, 3, 7, 9, 5, 2})),
            kSuccess);
  EXPECT_EQ(facade->GetMetadataValue(metadata, u"date"), u"2014-03-07T09:05:02Z");
  // An empty LXTime stands for the current time here. These texts have a fixed width with the
  // largest unit first, so comparing them as strings compares the times. A missing value would
  // fail too, because an empty optional is less than any text.
  const WideString before = *FormatIsoTime(LXTime::CurrentTime());
  EXPECT_EQ(facade->SetMetadataLastUpdated(metadata, LXTime()), kSuccess);
  EXPECT_GE(facade->GetMetadataValue(metadata, u"lastUpdated"), before);

  // A key that was never set gives no value at all, which differs from the empty text that an
  // empty tag list stores.
  EXPECT_EQ(facade->GetMetadataValue(metadata, u"title"), std::nullopt);
  EXPECT_EQ(facade->GetMetadataValue(nullptr, u"title"), std::nullopt);
  EXPECT_EQ(facade->SetMetadataTitle(nullptr, u"Tides"), kNoMetadataErr);
  EXPECT_EQ(facade->SetMetadataDate(nullptr, LXTime()), kNoMetadataErr);
  EXPECT_EQ(facade->SetMetadataIsAdvertisement(nullptr, true), kNoMetadataErr);
}

TEST_F(FacadeTest, StoresDictionariesInBothFormsAndTellsThemApart) {
  const ObjectPtr dictionary = DictionaryOf({{u"depth", 7}});
  // A value outside the enumeration, used to show that reading with an unknown format yields
  // nothing.
  const auto unknown = static_cast<StorageFormat>(2);
  for (const StorageFormat format : {StorageFormat::kXml, StorageFormat::kBinary}) {
    MemoryStream written;
    ASSERT_TRUE(Facade()->WriteDictionary(dictionary, written, format));
    EXPECT_EQ(written.Bytes().starts_with("BRDict"), format == StorageFormat::kBinary);
    for (const StorageFormat readAs : {format, StorageFormat::kDetect, unknown}) {
      // Each attempt reads from a new stream, so it starts at the first byte whatever the one
      // before consumed.
      MemoryStream stream(written.Bytes());
      // One line covers both outcomes: the 7 must come back for the right format and for kDetect,
      // and must not for the unknown one.
      EXPECT_EQ(GetDictInt(Facade()->ReadDictionary(stream, readAs), u"depth") == 7,
                readAs != unknown);
    }
  }
  MemoryStream stream;
  // kDetect has a meaning only for reading. Writing with it fails and must leave the stream empty.
  EXPECT_FALSE(Facade()->WriteDictionary(dictionary, stream, StorageFormat::kDetect));
  EXPECT_EQ(stream.Bytes(), "");
}

TEST_F(FacadeTest, ReportsItsVersions) {
  // Turns an array of integers into a vector so that all parts can be compared at once. value()
  // throws if an element is not an integer, which fails the test.
  const auto numbers = [](const ObjectPtr& versions, WideView key) {
    std::vector<int> found;
    for (const ObjectPtr& number : GetArrayElements(versions->Get(key))) {
      found.push_back(number->GetInteger().value());
    }
    return found;
  };
  const ObjectPtr legacy = Facade()->GetPlugInVersionDictionary();
  EXPECT_THAT(numbers(legacy, u"PlugInVersion"), ElementsAre(14, 0, 10, 35));
  EXPECT_THAT(numbers(legacy, u"VellumVersion"), ElementsAre(2, 4, 0));
  EXPECT_THAT(numbers(legacy, u"PListVersion"), ElementsAre(1, 3, 0));
  // Viewer versions are whole texts in an array, unlike the plug-in and format versions, which are
  // arrays of numbers.
  EXPECT_EQ(legacy->Get(u"SupportedViewerVersions")->GetAt(0)->GetString(), u"20.0.0");
  const ObjectPtr article = Facade()->GetArticleVersionDictionary();
  EXPECT_THAT(numbers(article, u"ArticlePlugInVersion"), ElementsAre(14, 0, 0, 35));
  EXPECT_THAT(numbers(article, u"ArticleVersion"), ElementsAre(3, 0, 0));
  EXPECT_EQ(article->Get(u"SupportedArticleViewerVersions")->GetAt(0)->GetString(), u"33.0.0");
}

TEST_F(FacadeTest, ExportsWithBaseOptionsForTheLastLegacyViewerUnderTheDocumentsName) {
  // Empty options name neither a viewer nor an ID, so the export supplies both, and the ID is
  // taken from the document's name.
  ASSERT_EQ(Facade()->ExportArticle(&Open(OnePage("")), nullptr, {}, nullptr, Output()), kSuccess);
  const std::string index = ItemOf(ReadPackage(Output()), "Vellum.xml");
  EXPECT_EQ(XPath(index, "/vellum/@targetViewer"), "32.0.0");
  EXPECT_EQ(XPath(index, "/vellum/@id"), "doc1");
}

TEST_F(FacadeTest, NeedsASizeForAPairAndADocumentForOverlays) {
  IDocument& document = Open(OnePage(""));
  const ObjectPtr none = Facade()->CreateDictionary();
  // The same empty dictionary is refused for a pair, even with one document null, but accepted by
  // the call for a single document.
  EXPECT_EQ(Facade()->ExportArticleWithDictionary(&document, nullptr, none, nullptr, Output()),
            kInvalidNarrowDimensionErr);
  EXPECT_EQ(Facade()->ExportDocumentWithDictionary(&document, none, Output()), kSuccess);

  // Starts out null. The failed call must still put an empty dictionary here, or reading the count
  // would dereference null.
  ObjectPtr overlays;
  EXPECT_EQ(Facade()->GetOverlaysDictionary(nullptr, nullptr, none, overlays), kInvalidArgumentErr);
  EXPECT_EQ(overlays->GetCount(), 0U);
}

}  // namespace
