#pragma once

#include "host/file_system.h"

namespace brod {

/// The plug-in's folders and files in the host's temporary folder begin with these.
inline constexpr WideView kWorkFolderPrefix = u"Lectern_BNDLR_";
inline constexpr WideView kResourceFolderPrefix = u"Lectern_BNDLR_RSRC";
inline constexpr WideView kPdfThumbnailFolderPrefix = u"QLM_PDFThumbs";
inline constexpr WideView kPdfAssetFolderPrefix = u"QLM_PDF_Assets_Temp";
inline constexpr WideView kPngCandidatePrefix = u"PngOptimize";

inline constexpr WideView kVellumSuffix = u".vellum";
inline constexpr WideView kPngCandidateSuffix = u".png";

}  // namespace brod
