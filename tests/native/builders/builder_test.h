#pragma once

#include <gmock/gmock.h>

#include "shared/export_warnings.h"
#include "support/article_test.h"
#include "support/images.h"

namespace test {

/// Exports a document and asks about its overlays. In the JSON, `"@AutoStart"` is short for the
/// label key of that setting.
class BuilderTest : public ArticleTest {
 protected:
  static std::string WithLabelKeys(std::string_view json);
  /// Pages of 768 x 1024, each with its items.
  IDocument& OpenPages(const std::vector<std::string>& pages, std::string_view more = {});
  ErrorCode TryItems(const std::string& items) { return TryExport(OpenPages({items})); }
  void ExportItems(const std::string& items, const Entries& options = {});
  void Take(PackageItems files);

  void WriteImage(WideView path, int width, int height, Rgba color = kRed);
  void Configure(std::string_view bundlerSettings);

  // Each takes an XPath expression into the overlay document.

  std::string Value(const std::string& path) const;
  std::vector<std::string> Values(const std::string& path) const;
  std::string Markup(const std::string& path) const;
  /// "x y width height" of each element.
  std::vector<std::string> Boxes(const std::string& path) const;
  /// The package's file that the element names.
  std::string FileAt(const std::string& path) const;
  Picture PictureAt(const std::string& path) const { return DecodeImage(FileAt(path)); }

  PackageItems files_;

 private:
  std::string overlays_;
};

}  // namespace test
