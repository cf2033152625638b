/*
 * Makes the smallest articles that a publication accepts and a job to put them in. A SmallArticle
 * turns its fields into an index and a package; PublicationTest writes that package to disk,
 * appends it to job_ and keeps the metadata and the name map that the job refers to. Tests
 * override single fields and leave the defaults for the rest.
 */
#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "export/metadata.h"
#include "export/publication/vellum_job.h"
#include "shared/error_codes.h"
#include "support/host_test.h"
#include "support/packages.h"

namespace brod {

/// As much of an article as a publication looks at.
struct SmallArticle {
  std::string id = "a";
  std::string orientation = "always";
  // Goes into the root element as it stands, so it has to be well-formed attributes.
  std::string versions = "version='2.4.0' targetViewer='32.0.0'";
  TargetDimensions dimensions = {{1024, 768}};
  std::string overlays;
  // The texts stand for pictures and tell the two covers apart.
  test::PackageItems files = {{"v.png", "portrait"}, {"h.jpg", "landscape"}};

  // Nothing is escaped, so an ID can't hold quotes or markup. The two pictures are named whatever
  // files holds; replacing files without them makes an article that refers to items it lacks.
  std::string Index() const {
    std::string sizes;
    for (const auto& [wide, narrow] : dimensions) {
      sizes +=
          fmt::format("<targetDimension wideDimension='{}' narrowDimension='{}'/>", wide, narrow);
    }
    return fmt::format(R"(<vellum {}><targetDimensions>{}</targetDimensions>
      <contentStacks><contentStack id='{}' orientation='{}'><content><assets>
        <asset landscape='false'><assetRendition role='content' source='v.png'/></asset>
        <asset landscape='true'><assetRendition role='content' source='h.jpg'/></asset>
      </assets><overlays>{}</overlays></content></contentStack></contentStacks></vellum>)",
                       versions, sizes, id, orientation, overlays);
  }

  // Items are stored uncompressed, which lets tests find and change their text in the package's
  // bytes.
  LXFile WriteTo(const LXFile& file) const {
    test::PackageItems items = files;
    items.emplace(items.begin(), "Vellum.xml", Index());
    return test::WritePackage(file, items, zql::Compression::kStored);
  }
};

inline std::string LinkOverlay(std::string_view url) {
  return fmt::format("<overlay><data><url>{}</url></data></overlay>", url);
}

/// A job that lacks only its articles.
class PublicationTest : public test::HostTest {
 protected:
  PublicationTest() {
    metadata_.SetValue(metadata_key::kMagazineTitle, u"Spring/Summer");
    metadata_.SetValue(metadata_key::kVellumNumber, u"12");
    job_.settings.contentStackIdMap = NewDictionaryObject();
  }

  // Without a path, the third article of a job becomes in/2.vellum. A test that empties the list
  // starts again at 0 and writes over the earlier file.
  LXFile Add(const SmallArticle& article, WideString path = {}) {
    if (path.empty()) path = u"in/" + IntegerText(std::ssize(job_.articles)) + u".vellum";
    const LXFile file = article.WriteTo(Path(path));
    EXPECT_EQ(AppendVellumJobArticle(job_, file), kSuccess);
    return file;
  }

  void Map(WideView name, WideView id) { SetDictString(job_.settings.contentStackIdMap, name, id); }

  // Declared before job_, which points to it, so it is destroyed later. Changes a test makes to it
  // after construction still reach the build.
  Metadata metadata_;
  VellumJob job_{.metadata = &metadata_};
};

}  // namespace brod
