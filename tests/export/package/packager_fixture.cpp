/*
 * Prepares an export for viewer 35 and supplies the pages, overlays and files that the packaging
 * tests share. Pages go straight into the context, overlays into the builder; they meet in
 * TryPackage(), which copies the builder's overlays into the context just before the job runs.
 * Later changes to the context or the job therefore count for the next export, and one fixture can
 * package many times.
 */
#include "export/package/packager_fixture.h"

#include "export/package/folder_record.h"
#include "host/file_system.h"
#include "support/images.h"

namespace test {

using namespace brod;

FilesByPath ReadFiles(const LXFile& packageOrFolder) {
  // The map sorts by path and so loses the order within the package. A test that checks the order
  // has to use ReadPackage() directly.
  const PackageItems items = ReadPackage(packageOrFolder);
  return {items.begin(), items.end()};
}

std::vector<std::string> KeysOf(const FilesByPath& files) {
  return PathsOf({files.begin(), files.end()});
}

PackagerTest::PackagerTest() {
  EXPECT_TRUE(host::Files().CreateFolder(job_.workFolder));
  context_.articleName = u"tides";
  context_.articleSize = {1024, 768};
  context_.lastUpdated = context_.metadataTime = time_;
  TargetViewer(35);
}

void PackagerTest::TargetViewer(std::uint32_t major) {
  context_.targetViewerVersion = {major, 0, 0};
  // Derived together with the viewer so that the two stay in step. A test that wants a different
  // format alone has to set it after this call.
  context_.formatVersion = ViewerToFormatVersion(context_.targetViewerVersion).value();
}

void PackagerTest::AddPage(const WideString& name, Orientation orientation) {
  const auto rendition = [&](const WideString& suffix, PixelSize size) {
    const LXFile file = job_.workFolder / (name + suffix);
    // The same size goes into the PNG and into the rendition, so the declared size matches the
    // pixels.
    return AssetRendition{Image(file.Path(), size), AssetType::kRaster, size};
  };
  EXPECT_EQ(context_.AddAsset({orientation, rendition(u".png", {24, 32}),
                               rendition(u"_t.png", {6, 8}), rendition(u"_s.png", {3, 4})}),
            kSuccess);
}

LXFile PackagerTest::Image(WideView path, PixelSize size) const {
  // The colour is derived from the path, so writing a path again at the same size repeats the same
  // bytes.
  const auto color = static_cast<std::uint32_t>(std::hash<WideView>()(path));
  return Write(path,
               PngBytes({static_cast<int>(size.width), static_cast<int>(size.height), Rgb(color)}));
}

ObjectPtr PackagerTest::AssetEntry(WideView path, const Entries& entries) const {
  // The ID is the file name without folder and extension, a/img10.png giving img10, which is what
  // the tests look for in the markup.
  Entries all{{u"File", Image(path)}, {u"ID", LXFile(path).BaseName()}};
  all.insert(all.end(), entries.begin(), entries.end());
  return DictionaryOf(all);
}

ObjectPtr PackagerTest::Description(const char16_t* type, const char16_t* id,
                                    Entries entries) const {
  // The common entries go in front so that a caller's own Bounds, coming later, wins over the
  // default. That default spans 10 to 50 and 20 to 50, hence 40 x 30.
  entries.insert(entries.begin(),
                 {{u"Type", type}, {u"ID", id}, {u"Bounds", NewRectArray({10, 20, 50, 50})}});
  ObjectPtr description = DictionaryOf(entries);
  // A fixed date keeps lastUpdated predictable in the expected markup.
  SetDictDate(description, u"LastUpdated", time_);
  return description;
}

void PackagerTest::Describe(const char16_t* type, const char16_t* id, const Entries& entries) {
  EXPECT_EQ(builder_.CreateOverlay(Description(type, id, entries)), kSuccess) << ToUtf8(type);
}

void PackagerTest::DescribeEveryKind() {
  context_.tocImageFile = Image(u"generated/toc.png");
  const LXFile startPage = Write(u"site/index.html", "<img src='art/map.png'>");
  // Both rounds use the same thirteen IDs, so the result is 13 overlays with two orientations each
  // and not 26. The side in the file names keeps most images of the two rounds apart.
  for (const Orientation orientation : kOrientations) {
    const WideString side = orientation == Orientation::kPortrait ? u"tall" : u"wide";
    const auto assets = [&](const WideString& folder, const Entries& entries = {}) {
      return DictionaryEntry{u"AssetList",
                             ArrayOf({AssetEntry(folder + u"/" + side + u".png", entries)})};
    };
    AddPage(side, orientation);
    // Has to come before the descriptions, which the builder files under the orientation set last.
    builder_.SetOrientation(orientation);
    Describe(u"Audio", u"gulls",
             {{u"File", Write(u"media/gulls.mp3", "ID3")}, assets(u"audio", {{u"Tag", u"play"}})});
    Describe(u"Video", u"surf", {{u"File", Write(u"media/surf.mp4", "ftyp")}});
    Describe(u"Slideshow", u"slides", {assets(u"slides")});
    Describe(u"ImagePan", u"chart",
             {assets(u"chart"), {u"ViewportBounds", NewRectArray({0, 0, 20, 10})}});
    Describe(u"Panorama", u"quay", {assets(u"quay")});
    Describe(u"WebView", u"site", {{u"File", startPage}, assets(u"site/art")});
    // The accented file name takes a path beyond ASCII through every export that uses this set.
    Describe(u"Hyperlink", u"more",
             {{u"URL", u"https://example.org/"}, {u"UpStateImage", Image(u"links/flèche.png")}});
    Describe(u"360", u"buoy", {assets(u"buoy")});
    Describe(u"Ad", u"banner", {assets(u"banner"), {u"Slotsize", u"300x250"}});
    Describe(u"Image", u"logo", {assets(u"logo", {{u"PathToAsset", u"marks/" + side + u".png"}})});
    Describe(u"ScrollableContent", u"table", {assets(u"table")});
    Describe(u"Container", u"box",
             {{u"Children", ArrayOf({Description(u"Image", u"child", {assets(u"child")})})}});
    Describe(u"Button", u"next", {assets(u"next")});
  }
}

void PackagerTest::IntoFolder(WideView folder) {
  job_.outputFile = Path(folder);
  job_.outputToDirectory = true;
  EXPECT_TRUE(host::Files().CreateFolder(job_.outputFile));
}

ErrorCode PackagerTest::TryPackage() {
  context_.overlays = builder_.GetSortedOverlays();
  return brod::Package(job_);
}

FilesByPath PackagerTest::Package() {
  EXPECT_EQ(TryPackage(), kSuccess);
  FilesByPath files = ReadFiles(job_.outputFile);
  // What a folder export keeps of what it wrote is no part of the article.
  if (job_.outputToDirectory) {
    // Expecting exactly one erased entry also checks that every successful folder export has left
    // its record.
    EXPECT_EQ(files.erase(ToUtf8(brod::kFolderRecordPath)), 1U);
  }
  return files;
}

}  // namespace test
