#pragma once

#include "host/error_code.h"
#include "host/lx_file.h"
#include "overlays/base_overlay.h"

class IDocument;

namespace brod {

class Metadata;
struct ArticleExportOptions;
struct ArticleExportResult;

/// Runs one export, from the documents to the package (or folder) `outputFile`. One of the
/// documents may be null, and both may be the same one; `metadata` and `result` may be null.
///
/// Whatever the outcome, the documents are as they were and the temporary files are gone. A failure
/// leaves an earlier package at `outputFile` intact, unless it is the options' `OutputPlistFile`
/// that cannot be written: that list describes the new package, which is in place by then.
///
/// The generated files are made in a work folder of the export's own. When the options'
/// `LocationForGeneratedAssets` is an existing folder, the export holds it from the start (waiting,
/// cancellably, while another export holds it), and once the package is in place it copies the
/// generated files there; it refuses before writing anything when one would replace a file that an
/// earlier export did not leave there, or that the export reads (see `KeptAssets`).
ErrorCode ExportArticlePackage(IDocument* portrait, IDocument* landscape, const LXFile& outputFile,
                               const ArticleExportOptions& options, const Metadata* metadata,
                               ArticleExportResult* result);

/// Replaces `overlays` by those of both documents, in index order, and writes no package. Files
/// that are generated for the overlays are made in a work folder of the call's own, and do not
/// outlive it; nothing is written into the options' `LocationForGeneratedAssets`.
ErrorCode GatherOverlays(IDocument* portrait, IDocument* landscape,
                         const ArticleExportOptions& options, OverlayList& overlays);

}  // namespace brod
