#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/error_code.h"
#include "host/lx_file.h"
#include "shared/overlay_kind.h"

enum class HtmlFolder;

namespace brod {

/// Travels beside the options into an export: the switches of an HTML article, and what the export
/// has to tell its caller about one.
struct ArticleExportResult {
  struct Font {
    WideString name;
    /// Without a path unless the font was embedded.
    LXFile file;
    bool missing = false;
    /// Its licence forbids embedding.
    bool restricted = false;
    /// Not 0 when it could not be embedded for any other reason.
    std::int32_t cause = 0;
  };

  struct UnsupportedOverlay {
    OverlayKind kind = OverlayKind::kNone;
    WideString layoutName;
    /// Within that layout, from 1.
    std::uint32_t pageNumber = 0;
  };

  struct Warning {
    ErrorCode code = kSuccess;
    WideString description;
    std::uint32_t cause = 0;
    WideString data;
  };

  bool EmbedFonts = true;
  bool SubsetFonts = true;
  std::vector<std::pair<WideString, WideString>> GlobalFonts;
  bool ObfuscateFonts = false;
  bool GenerateLoomOverlays = true;
  bool MapMouseEventsToTouches = false;

  LXFile OpfFile;
  LXFile HtmlFile;
  std::vector<Font> Fonts;
  std::vector<UnsupportedOverlay> UnsupportedOverlays;
  std::vector<Warning> Warnings;
  /// The folders into which the host's HTML exporter wrote.
  std::map<HtmlFolder, LXFile> ExporterFolders;
};

}  // namespace brod
