#pragma once

#include <gmock/gmock.h>

#include "export/package/packager.h"
#include "overlays/overlay_builder.h"
#include "support/article_test.h"
#include "support/xpath.h"

namespace test {

using FilesByPath = std::map<std::string, std::string>;

FilesByPath ReadFiles(const LXFile& packageOrFolder);
std::vector<std::string> KeysOf(const FilesByPath& files);

/// An export context, without pages so far, for viewer 35.0.0 and on its way to "out.article".
class PackagerTest : public HostTest {
 protected:
  PackagerTest();

  void TargetViewer(std::uint32_t major);
  /// A PNG page with a thumbnail and a scrubber, in the work folder.
  void AddPage(const WideString& name, brod::Orientation orientation = {});
  /// Gives the builder a description of that type and ID, 40 x 30 at (10, 20), with more entries.
  void Describe(const char16_t* type, const char16_t* id, const Entries& entries);
  /// A page and an overlay of each kind, in both orientations.
  void DescribeEveryKind();

  /// A PNG file, which differs from that of any other path.
  LXFile Image(WideView path, brod::PixelSize size = {40, 30}) const;
  brod::ObjectPtr AssetEntry(WideView path, const Entries& entries = {}) const;
  brod::ObjectPtr Description(const char16_t* type, const char16_t* id, Entries entries) const;

  /// Makes the job write into that folder, which this creates.
  void IntoFolder(WideView folder);
  /// Packages what has been described.
  ErrorCode TryPackage();
  FilesByPath Package();

  /// 2014-03-07T09:05:02Z, the time of the article and of every description.
  const LXTime time_ = LXTime::FromCalendar({2014, 3, 7, 9, 5, 2});
  brod::SDKOverlayBuilder builder_;
  brod::ArticleExportContext context_{{}};
  brod::ArticlePackager job_{context_, Path(u"out.article"), Path(u"generated")};
};

}  // namespace test
