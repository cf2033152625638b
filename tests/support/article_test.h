#pragma once

#include <string_view>

#include "api/facade.h"
#include "shared/dictionary_literal.h"
#include "shared/error_codes.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/packages.h"

namespace test {

using Entries = brod::DictionaryEntries;

/// Exports through the facade:
///
///     const PackageItems files = Export(OnePage(R"({"type": "frame", "fill": "#ff0000"})"));
///     EXPECT_EQ(DecodeImage(ItemOf(files, "StackResources/asset_P1.png")).At(0, 0), kRed);
///
/// `options` are entries of the options dictionary, on top of these: PNG pages, 768 x 1024, and
/// the "ContentStackID" "story".
class ArticleTest : public HostTest {
 protected:
  static InterfacePtr<brod::Facade::IBroadsheetFacade2> Facade();
  static brod::ObjectPtr Options(const Entries& options = {});

  /// Writes the JSON into the test's folder and opens it. Each call makes another document:
  /// "doc1.lecd", "doc2.lecd" and so on.
  IDocument& Open(std::string_view json);
  /// Where every export goes.
  LXFile Output() const { return Path(u"out.article"); }

  /// One document, for the newest viewer; as a landscape article when "Width" exceeds "Height".
  ErrorCode TryExport(IDocument& document, const Entries& options = {});
  /// A pair, of which one may be null, for viewer 32.0.0.
  ErrorCode TryExportPair(IDocument* portrait, IDocument* landscape, const Entries& options = {},
                          const brod::Metadata* metadata = nullptr);

  // The same, giving the package's files. They throw, and so fail the test, when the export fails.
  PackageItems Export(IDocument& document, const Entries& options = {});
  PackageItems Export(std::string_view json, const Entries& options = {});
  PackageItems ExportPair(IDocument* portrait, IDocument* landscape, const Entries& options = {},
                          const brod::Metadata* metadata = nullptr);
  /// An empty text stands for no document.
  PackageItems ExportPair(std::string_view portraitJson, std::string_view landscapeJson,
                          const Entries& options = {});

  /// The dictionary of each overlay of the pair, without a package. Throws on failure.
  std::vector<brod::ObjectPtr> Overlays(IDocument* portrait, IDocument* landscape = nullptr,
                                        const Entries& options = {});

 private:
  int documentCount_ = 0;
};

}  // namespace test
