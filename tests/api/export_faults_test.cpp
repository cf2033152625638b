// What holds for every way of making a package, whatever goes wrong on the way.

#include <gmock/gmock.h>

#include <regex>

#include "export/metadata.h"
#include "export/publication/publication_builder.h"
#include "headless/files/file_system.h"
#include "headless/graphics/image_export.h"
#include "headless/ui/progress_manager.h"
#include "host/commands.h"
#include "host/error_utils.h"
#include "support/article_test.h"
#include "support/images.h"

namespace {

using namespace brod;
using namespace test;
using testing::IsEmpty;
using testing::Not;

/// An export has to change it and change it back: the slideshow is saved in its second state, and
/// the scrolling frame's content lies on a hidden layer.
constexpr char kStory[] = R"({"version": 1,
  "layers": [{"name": "Page"}, {"name": "Scrollable Content", "visible": false}],
  "spreads": [
    {"pages": [{"size": [96, 128], "items": [
      {"type": "frame", "bounds": [0, 0, 96, 30], "items": [{"type": "image", "file": "bay.png"}]},
      {"type": "text", "bounds": [0, 30, 96, 30], "font": "Liberation Serif", "size": 9,
       "runs": [{"text": "See the "}, {"text": "tables", "link": {"url": "navto://next"}}]},
      {"type": "multiState", "id": "show", "active": 1, "bounds": [0, 60, 40, 40], "states": [
        {"name": "Low", "items": [{"type": "frame", "fill": "#c9b079"}]},
        {"name": "High", "items": [{"type": "frame", "fill": "#2a6f97"}]}]},
      {"type": "button", "bounds": [50, 60, 20, 20], "normal": [{"type": "frame", "fill": "#222222"}],
       "actions": [{"do": "nextState", "target": "show"}]}]}]},
    {"pages": [{"size": [96, 128], "items": [
      {"type": "frame", "bounds": [50, 0, 40, 30],
       "items": [{"type": "movie", "file": "film.mp4", "poster": "bay.png"}]},
      {"type": "frame", "name": "Side", "fill": "#0000ff", "bounds": [0, 0, 40, 40]},
      {"type": "frame", "name": "Side", "fill": "#ff0000", "bounds": [0, 0, 40, 90],
       "layer": "Scrollable Content"}]}]}]})";

// One way of making a package. Without `join` the story is exported directly; with it, articles
// made beforehand are put together.
struct Product {
  const char* name;
  const char16_t* assetFormat;
  /// For a publication, what joins its articles, which are a page each.
  ErrorCode (*join)(VellumJob&, const LXFile&) = nullptr;

  // Lets a failing test print the product's name instead of its raw bytes.
  friend void PrintTo(const Product& product, std::ostream* out) { *out << product.name; }
};

constexpr Product kProducts[] = {
    {"Png", u"png"},
    {"Pdf", u"pdf"},
    {"Html", u"loom"},
    {"Publication", u"png", BuildVellumJobPackage},
    {"UnpackedPublication", u"png", BuildVellumJobDirectoryPackage},
};

/// Without what differs from run to run.
std::string Timeless(const std::string& bytes) {
  // Matches are removed, not replaced, so two runs can be compared byte for byte. The function is
  // applied to item paths too, as temporary names can occur there.
  static const std::regex kFleeting(R"(\d{4}-\d\d-\d\dT[\d:]{8}|\(D:\d{14})"  // times
                                    R"(|[\w+/]{22}==|[\da-f]{32})"  // digests of files with times
                                    R"(|Lectern_BNDLR_\w+)");       // temporary names
  return std::regex_replace(bytes, kFleeting, "");
}

/// The caller's thread alone, and workers beside it, which fail and are cancelled in any order.
constexpr unsigned kWorkerCounts[] = {1, 4};

// Runs each test for one product and one worker count. A run is always Prepare, then TryMake, then
// ExpectNoTrace; Make expects success and returns the contents, while Fail sets up a fault in
// between and returns the code.
class ExportFaults : public ArticleTest,
                     public testing::WithParamInterface<std::tuple<Product, unsigned>> {
 protected:
  static const Product& Made() { return std::get<0>(GetParam()); }

  void SetUp() override {
    // Set before anything is exported, so that the articles of a publication are made with the
    // same number of workers.
    host::Service<headless::ImageExport>().SetWorkers(std::get<1>(GetParam()));
    if (!Made().join) return;
    int spread = 0;
    for (const WideString name : {u"first", u"second"}) {
      Entries options = OptionsFor(name);
      // The increment comes after use: "first" takes spread 0 and "second" takes spread 1.
      options.emplace_back(u"Spreads", spread++);
      ExportPair(&document_, nullptr, options);
      // The bytes are kept in memory, from which Prepare restores the files and ExpectNoTrace
      // checks them.
      articles_.emplace(Path(name + u".vellum"), Read(Output()));
    }
    Write(u"Extras/notes/tide.txt", "extra");
  }

  /// Puts an earlier package at the output, and gives a publication its articles afresh.
  void Prepare() const {
    // A recognisable text, so that Fail can tell whether a failed run has touched the earlier
    // package.
    Write(Output(), "earlier");
    for (const auto& [file, bytes] : articles_) Write(file, bytes);
  }

  ErrorCode TryMake() {
    if (!Made().join) return TryExport(document_, OptionsFor(u"story"));
    Metadata metadata;
    metadata.SetValue(metadata_key::kMagazineTitle, u"Tides");
    metadata.SetValue(metadata_key::kVellumNumber, u"7");
    VellumJob job;
    // The job only points to the metadata, which therefore has to live until the join below has
    // returned.
    job.metadata = &metadata;
    job.settings.orientation = OrientationCode::kOpen;
    // The story's text links to "next", and the map leads that name to the article "second".
    job.settings.contentStackIdMap = DictionaryOf({{u"next", u"second"}});
    job.extraFolders = {Path(u"Extras")};
    // An article that cannot be appended ends the run with its code, so faults while reading
    // articles are tested like those while joining.
    for (const auto& article : articles_) BROD_TRY(AppendVellumJobArticle(job, article.first));
    return Made().join(job, Output());
  }

  /// What an undisturbed run makes.
  PackageItems Make() {
    Prepare();
    EXPECT_EQ(TryMake(), kSuccess);
    ExpectNoTrace();
    return Contents(Output());
  }

  /// The code of a run that is to fail after `arrange`.
  ErrorCode Fail(const std::function<void()>& arrange) {
    Prepare();
    // Listed after Prepare, which writes files itself, and before the fault is set up.
    const std::vector<std::string> before = FilesBelow(Path());
    arrange();
    const ErrorCode code = TryMake();
    // The write fault and the cancel button are taken back before the checks, so that neither the
    // checks nor a later run meets them.
    files.FailWrite(0);
    progress.SetCancelButton(nullptr);

    // Compared inside EXPECT_TRUE, so that a failure does not print a whole package.
    EXPECT_TRUE(Read(Output()) == "earlier");
    EXPECT_EQ(FilesBelow(Path()), before);
    ExpectNoTrace();
    return code;
  }

  void ExpectToMakeAgain(const PackageItems& first) {
    const PackageItems second = Make();
    // Stops here when the paths differ, so the loop below asks only for items that exist in both.
    ASSERT_EQ(PathsOf(second), PathsOf(first));
    for (const auto& [path, bytes] : first) EXPECT_EQ(ItemOf(second, path), bytes) << path;
  }

  // These services are shared with the code under test: a fault set here acts on the export, and
  // stays until it is taken back.
  headless::FileSystem& files = host::Service<headless::FileSystem>();
  headless::ProgressManager& progress = host::Service<headless::ProgressManager>();

 private:
  static Entries OptionsFor(const WideString& name) {
    return {{u"AssetFormat", Made().assetFormat},
            {u"ContentStackID", name},
            {u"Width", 96},
            {u"Height", 128}};
  }

  IDocument& OpenStory() {
    Write(u"bay.png", PngBytes({8, 8, kBlue}));
    Write(u"film.mp4", "film");
    return Open(kStory);
  }

  /// With the files of the packages within it in place of those.
  PackageItems Contents(const LXFile& package) const {
    PackageItems contents;
    for (const auto& [path, bytes] : ReadPackage(package)) {
      if (!path.ends_with(".vellum")) {
        contents.emplace_back(Timeless(path), Timeless(bytes));
        continue;
      }
      // A package inside the package is written out and read in turn, because the times within it
      // cannot be cut from its packed bytes. Its items appear as "name.vellum/item". Fail never
      // comes here, so inner.zip cannot upset its comparison of the files.
      for (const auto& inner : Contents(Write(u"inner.zip", bytes))) {
        contents.emplace_back(path + "/" + inner.first, inner.second);
      }
    }
    return contents;
  }

  void ExpectNoTrace() const {
    // Whatever the outcome, no temporary file or folder may remain.
    EXPECT_THAT(host::Files().List(TemporaryFolder()).value(), IsEmpty());
    // A publication rewrites the links of its own copies of the articles.
    for (const auto& [file, bytes] : articles_) EXPECT_TRUE(Read(file) == bytes) << file.Native();
    // The export switches states and layers while it works; equal saved text shows that all of it
    // was put back.
    EXPECT_EQ(SavedText(document_), saved_);
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(host::Commands().GetUndoName(), std::nullopt);
    EXPECT_EQ(ErrorUtils::TWGetGlobalErrorCode(), kSuccess);
  }

  // The order of these members matters: the document is opened first, and saved_ is then taken
  // from it before any export.
  IDocument& document_ = OpenStory();
  const std::string saved_ = SavedText(document_);
  std::map<LXFile, std::string> articles_;
};

TEST_P(ExportFaults, ASecondRunMakesTheSamePackage) { ExpectToMakeAgain(Make()); }

TEST_P(ExportFaults, EachWriteThatFailsIsReportedAndDoesNoHarm) {
  // The counter runs on across runs, so the writes of one run are the difference between two
  // readings.
  const std::int64_t before = files.WriteCount();
  const PackageItems undisturbed = Make();
  const std::int64_t writes = files.WriteCount() - before;
  RecordProperty("writes", writes);
  // Guards the loop below: if the count missed writes, the test would pass while trying too few
  // faults.
  ASSERT_GT(writes, std::ssize(undisturbed));

  // Writes are numbered from 1. The loop stops at the first failure, since later rounds would
  // mostly repeat it.
  for (std::int64_t write = 1; write <= writes && !HasFailure(); ++write) {
    SCOPED_TRACE(write);
    // The exact code depends on which write failed, so anything but success or a cancel is
    // accepted.
    EXPECT_THAT(Fail([&] { files.FailWrite(write); }), Not(testing::AnyOf(kSuccess, kCancel)));
  }
  // A final clean run shows that the failures left nothing behind in memory that changes the
  // result.
  ExpectToMakeAgain(undisturbed);
}

TEST_P(ExportFaults, CancellingAtEachStepDoesNoHarm) {
  int steps = 0;
  // This button only counts how often the export asks, and by answering false it never cancels.
  progress.SetCancelButton([&] {
    ++steps;
    return false;
  });
  const PackageItems undisturbed = Make();
  progress.SetCancelButton(nullptr);
  RecordProperty("steps", steps);
  ASSERT_GT(steps, 2);

  // Starts from 0 so that the very first question is cancelled too, and ends at steps - 1.
  for (int step = 0; step < steps && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Fail([&] { progress.CancelAfter(step); }), kCancel);
  }
  ExpectToMakeAgain(undisturbed);
}

// Five products with two worker counts give ten instances of each test.
INSTANTIATE_TEST_SUITE_P(Products, ExportFaults,
                         testing::Combine(testing::ValuesIn(kProducts),
                                          testing::ValuesIn(kWorkerCounts)),
                         [](const auto& info) {
                           // Gives names such as "PngWith1Workers". GoogleTest needs them to be
                           // unique and free of spaces and punctuation.
                           return std::string(std::get<0>(info.param).name) + "With" +
                                  std::to_string(std::get<1>(info.param)) + "Workers";
                         });

}  // namespace
