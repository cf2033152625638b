#pragma once

#include <span>

#include "headless/html/export_context.h"

namespace headless {

/// Builds the layouts of one export, page by page.
class LayoutWriter {
 public:
  /// `templates` gets the document of each page.
  LayoutWriter(HtmlArticle& article, HtmlExportContext& context, CHTMLNode& templates)
      : article_(article), context_(context), templates_(templates) {}

  /// Appends an element for each layout to `body`. Stops at the first page that fails.
  ErrorCode Write(std::span<const DocumentLayout> layouts, CHTMLNode& body);

 private:
  ErrorCode WriteSpread(const Node& spread, CHTMLNode& layout);
  PageTree BuildPage(const Node& page);

  HtmlArticle& article_;
  HtmlExportContext& context_;
  CHTMLNode& templates_;
};

}  // namespace headless
