#pragma once

#include <gmock/gmock.h>

#include "shared/export_options.h"
#include "shared/export_result.h"
#include "support/article_test.h"
#include "support/overlay_labels.h"
#include "support/xpath.h"

namespace test {

using Labels = std::initializer_list<std::pair<std::string, std::string>>;

/// Exports HTML articles named "low tide", with `options_` and the switches of `result_`.
class HtmlTest : public ArticleTest {
 protected:
  HtmlTest();

  /// Writes "LoomInteractivity.config".
  void Configure(std::string_view lines) const;

  ErrorCode TryExportHtml(IDocument* portrait, IDocument* landscape = nullptr);
  /// These two fill `files_`, and fail the test when the export fails.
  void ExportHtml(IDocument* portrait, IDocument* landscape = nullptr);
  /// One portrait page with these items.
  void ExportItems(const std::string& items);

  std::string File(std::string_view path) const { return ItemOf(files_, path); }

  // After `ExportItems`. In their answers an item's `id` stands for its stem or its UID:
  // "gallery_S1" for "F12_S1", and "QLM-audio-bell" for "QLM-audio-12".

  std::string Page() const;
  /// On one line, with single spaces.
  std::string StyleSheet() const;
  /// The children of a data file's root, as `XPathMarkup` gives them.
  std::string OverlayData(const std::string& name) const;
  /// The trigger list of the item's region, or of the page. Empty when there is none.
  std::string TriggersOf(const std::string& id) const;
  std::string PageTriggers() const;

  brod::ArticleExportOptions options_;
  brod::ArticleExportResult result_;
  PackageItems files_;

 private:
  std::string WithIds(std::string text) const;
  std::string TriggersAfter(const std::string& blockHead) const;

  std::map<std::string, std::string> idsByUid_;
};

/// A button, "button" by its `id` unless another is given.
std::string Button(const std::string& actions, const std::string& id = "button");

}  // namespace test
