#pragma once

#include "html/export_callback.h"

namespace brod {

/// The host's exporter, with the plug-in's extensions and export data.
inline constexpr ClassID kLoomExporterClass{0x2190D};

/// Has the host write the layouts into `htmlFile`, with their files beside it, and then writes the
/// OPF file. `result` gives the switches, and learns of the files, the fonts and the warnings.
///
/// `kExporterFailedErr` when the HTML file cannot be written; otherwise the code of the exporter or
/// of a handler. After a failure `writtenFiles` is empty, and some files may be there in part.
ErrorCode ExportLayoutHtml(IDocument& document, const LXFile& htmlFile,
                           const HtmlExportRequest& request, std::vector<WrittenFile>& writtenFiles,
                           ArticleExportResult& result);

struct ExportedFile {
  LXFile file;
  bool compress = true;
};

/// The HTML file of the last session and all that is in its folders, but for the handlers' files.
/// Nothing when a folder cannot be read.
std::optional<std::vector<ExportedFile>> CollectExportedFiles(
    const ArticleExportResult& result, const std::vector<WrittenFile>& excluded);

}  // namespace brod
