#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_session.h"
#include "host/article_export_prefs.h"

namespace cli {

/// In pixels. The dialog fills in a side of 0.
struct ArticleSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

/// Reads "768x1024"; nothing for anything else.
std::optional<ArticleSize> ParseArticleSize(std::string_view text);

/// A field of the dialog that no flag gives keeps the document's stored preference.
struct ExportFlags {
  std::string document;
  std::string output;
  std::optional<ExportFormatChoice> format;
  std::optional<ArticleSize> size;
  std::optional<ExportQualityChoice> quality;
  std::optional<std::string> layout;
  std::optional<bool> smoothScrolling;
  std::optional<bool> flatten;
};

/// Exports through the Export dialog, with the flags as its user. The document is not saved.
ExitStatus RunExport(const CommandSession& session, const ExportFlags& flags);

}  // namespace cli
