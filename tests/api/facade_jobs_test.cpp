/*
 * Builds vellum jobs through the facade and checks the packages, the settings and the usage log
 * that result. The fixture creates one metadata map and one job, joins them, and frees both at the
 * end. Tests add articles and folders to the job first and build it afterwards, since a build
 * works from what the job holds at that moment. DocumentLinkingTo supplies articles whose links a
 * build has to rewrite, and UsageDetails tells which builds were logged.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "api/facade.h"
#include "export/publication/vellum_job.h"
#include "headless/ui/usage_data.h"
#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/export_options.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/packages.h"

namespace brod {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The constructor's checks use EXPECT, so a failed setup is reported and the test body still runs.
class FacadeJobsTest : public test::HostTest {
 protected:
  FacadeJobsTest() {
    EXPECT_EQ(facade_->SetMetadataMagazineTitle(metadata_, u"Gezeiten für alle"), kSuccess);
    EXPECT_EQ(facade_->SetMetadataVellumNumber(metadata_, u"7"), kSuccess);
    EXPECT_EQ(facade_->SetVellumJobMetadata(job_, metadata_), kSuccess);
  }
  // The package files are found through job_->articles, so they must be removed before the job is
  // deleted.
  ~FacadeJobsTest() override {
    for (const VellumJobArticle& article : job_->articles)
      host::Files().Remove(article.packageFile);
    facade_->DeleteVellumJob(job_);
    facade_->DeleteMetadata(metadata_);
  }

  /// It has the link on the page, and once more inside a multi-state object.
  IDocument* DocumentLinkingTo(std::string_view name) {
    const std::string link = fmt::format(
        R"({{"type": "frame", "bounds": [0, 0, 80, 40], "link": {{"url": "navto://{}"}}}})", name);
    const std::string states = fmt::format(
        R"({{"type": "multiState", "id": "views", "bounds": [0, 0, 200, 200], "states": [
             {{"name": "One", "items": [{{"type": "frame", "fill": "#c9b079"}}]}},
             {{"name": "Two", "items": [{}]}}]}},
           {{"type": "button", "bounds": [0, 300, 80, 40], "normal": [{{"type": "frame"}}],
             "actions": [{{"do": "nextState", "target": "views"}}]}})",
        link);
    // The file gets the same name as the link's target, so a document links to its own name until
    // a build maps that name to a content stack ID.
    return &test::OpenDocument(Path(FromUtf8(name) + u".lecd"), test::OnePage(states + "," + link));
  }

  static std::vector<std::string> UsageDetails() {
    std::vector<std::string> details;
    // Keeps only the details that start with "Uber:", in the order they were logged, so other
    // usage events cannot disturb a comparison.
    for (const UsageEvent& event : static_cast<headless::UsageData&>(*host::UsageData()).Events()) {
      if (event.detail.starts_with("Uber:")) details.push_back(event.detail);
    }
    return details;
  }

  // facade_ has to stay declared above the two pointers, because they are created through it and
  // members are initialised in declaration order.
  const InterfacePtr<Facade::IBroadsheetFacade2> facade_ =
      host::QueryUtils<Facade::IBroadsheetFacade2>();
  Metadata* const metadata_ = facade_->CreateMetadata();
  VellumJob* const job_ = facade_->CreateVellumJob();
};

// The ID map is crossed on purpose. The article from "Das Meer" is exported as Küste, but the map
// sends the name Das Meer to 海, and Ufer the other way round. Each article therefore ends up
// linking to the other, and a link left alone or mapped to the wrong ID shows at once.
TEST_F(FacadeJobsTest, JoinsExportedArticlesInAllThreeForms) {
  const ObjectPtr options = facade_->CreateDictionary();
  SetDictString(options, u"ContentStackID", u"海");
  SetDictInt(options, u"WideDimension", 1024);
  SetDictInt(options, u"NarrowDimension", 768);
  SetDictBool(options, u"OutputToDirectory", true);
  const ObjectPtr names = facade_->CreateDictionary();
  SetDictString(names, u"Das Meer", u"海");
  SetDictString(names, u"Ufer", u"Küste");

  ASSERT_EQ(facade_->ExportArticleToVellumJob(job_, DocumentLinkingTo("Das Meer"), nullptr,
                                              {.ContentStackID = u"Küste"}, nullptr),
            kSuccess);
  ASSERT_EQ(facade_->ExportArticleWithDictionaryToVellumJob(job_, DocumentLinkingTo("Ufer"),
                                                            nullptr, options, nullptr),
            kSuccess);
  // Write returns the file, and its parent, the folder Zubehör, is what joins the job. The file is
  // later found under that folder's name.
  ASSERT_EQ(facade_->AddVellumJobFolder(job_, Write(u"Zubehör/é.txt", "extra").Parent()), kSuccess);
  ASSERT_EQ(facade_->SetVellumJobContentStackIdMap(job_, names), kSuccess);
  ASSERT_EQ(facade_->SetVellumJobOrientation(job_, Facade::JobOrientation::kFromArticles),
            kSuccess);

  // The same job is built three times, which works only if a build leaves the job and its articles
  // as they were.
  ASSERT_EQ(facade_->ExportVellumJobToDirectoryPackage(job_, Path(u"unpacked.vellum")), kSuccess);
  ASSERT_EQ(facade_->ExportVellumJobToPackage(job_, Path(u"packed.vellum")), kSuccess);
  ASSERT_EQ(facade_->ExportVellumJobToDirectory(job_, Path(u"out/Vellum.xml"), Path(u"out")),
            kSuccess);
  // One entry for each build, in call order. Exporting articles and adding a folder log nothing
  // under this prefix.
  EXPECT_THAT(UsageDetails(),
              ElementsAre("Uber:toDirectoryPackage", "Uber:toPackage", "Uber:toDirectory"));

  const test::PackageItems unpacked = test::ReadPackage(Path(u"unpacked.vellum"));
  // IDs are percent-encoded as UTF-8 in links: 海 is the bytes E6 B5 B7, and the ü in Küste is C3
  // BC.
  EXPECT_THAT(test::ItemOf(unpacked, "Küste/Vellum.xml"), HasSubstr("navto://%E6%B5%B7<"));
  EXPECT_THAT(test::ItemOf(unpacked, "海/Vellum.xml"), HasSubstr("navto://K%C3%BCste<"));
  EXPECT_THAT(test::ItemOf(unpacked, "海/Vellum.xml"),
              testing::AllOf(testing::ContainsRegex("<children>.*navto.*</children>"),
                             testing::Not(HasSubstr("navto://Ufer"))));
  EXPECT_EQ(test::ItemOf(unpacked, "Zubehör/é.txt"), "extra");

  // Articles keep the order in which they were added, so index 1 is the one exported as 海. In this
  // form it lies in the folder as a package under its own file name.
  const WideString name = job_->articles[1].packageFile.Name();
  const LXFile copy = Path(u"out") / name;
  EXPECT_EQ(test::ItemOf(test::ReadPackage(copy), "Vellum.xml"),
            test::ItemOf(unpacked, "海/Vellum.xml"));
  // Each build repacks its own copy, whose index has the time of that build.
  const LXFile packedCopy = Write(
      u"packed-copy.vellum", test::ItemOf(test::ReadPackage(Path(u"packed.vellum")), ToUtf8(name)));
  EXPECT_EQ(test::ItemOf(test::ReadPackage(packedCopy), "Vellum.xml"),
            test::ItemOf(test::ReadPackage(copy), "Vellum.xml"));
  // The article's own package still has the old link, so the rewriting was done on copies.
  EXPECT_THAT(test::ItemOf(test::ReadPackage(job_->articles[1].packageFile), "Vellum.xml"),
              HasSubstr("navto://Ufer"));
  EXPECT_THAT(Read(Path(u"out/Vellum.xml")), HasSubstr(R"(orientation="portrait")"));
}

TEST_F(FacadeJobsTest, KeepsOnlySoundSettings) {
  // The constructor has already set this metadata. Setting the same map again must not empty it,
  // so the number 7 has to survive.
  EXPECT_EQ(facade_->SetVellumJobMetadata(job_, metadata_), kSuccess);
  EXPECT_EQ(facade_->GetMetadataValue(metadata_, u"vellumNumber"), u"7");

  EXPECT_EQ(facade_->SetVellumJobBindingDirection(job_, BindingDirection::kRight), kSuccess);
  // A value outside the enumeration is refused, and the direction set before it stays.
  EXPECT_EQ(facade_->SetVellumJobBindingDirection(job_, BindingDirection{2}), kInvalidJobErr);
  EXPECT_EQ(job_->settings.bindingDirection, BindingDirection::kRight);

  // All four calls succeed, but the pair with a zero is dropped and the repeated pair is kept
  // once. 768 by 1024 counts as different from 1024 by 768, which leaves two entries.
  for (const auto& [wide, narrow] :
       TargetDimensions{{1024, 0}, {1024, 768}, {1024, 768}, {768, 1024}}) {
    EXPECT_EQ(facade_->AddVellumJobTargetDimension(job_, wide, narrow), kSuccess);
  }
  EXPECT_EQ(job_->settings.targetDimensions, (TargetDimensions{{1024, 768}, {768, 1024}}));

  EXPECT_EQ(facade_->AddVellumJobArticle(job_, Path(u"none")), kArticleNotFoundErr);
  EXPECT_EQ(facade_->AddVellumJobFolder(job_, Path(u"none")), kFolderNotFoundErr);
  // The path exists this time but is a plain file, so it gets a different error from the missing
  // folder above.
  EXPECT_EQ(facade_->AddVellumJobFolder(job_, Write(u"file", "")), kNotAFolderErr);
}

TEST_F(FacadeJobsTest, AFailedExportLeavesNoArticleAndAFailedBuildIsStillLogged) {
  // The null document makes the export fail and no article joins the job, so the build that
  // follows is refused with kInvalidJobErr.
  EXPECT_NE(facade_->ExportArticleToVellumJob(job_, nullptr, nullptr, {}, nullptr), kSuccess);
  EXPECT_EQ(facade_->ExportVellumJobToPackage(job_, Path(u"issue.vellum")), kInvalidJobErr);
  EXPECT_EQ(facade_->ExportVellumJobToDirectoryPackage(nullptr, Path(u"issue.vellum")),
            kInvalidJobErr);
  // The refused build of a real job is logged, while the call with a null job leaves no entry.
  EXPECT_THAT(UsageDetails(), ElementsAre("Uber:toPackage"));
}

}  // namespace
}  // namespace brod
