/*
 * Copies placed files from server volumes into temporary folders and relinks the documents to the
 * copies. The constructor does all the work, portrait before landscape: it selects a document's
 * links, then copies and relinks them as one recorded step. Both documents share a map from each
 * file to its first link, so the second reuses what the first has copied. The first failure undoes
 * the recorded steps and ends the loop.
 */
#include "export/driver/link_optimizer.h"

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/link_utils.h"
#include "host/progress.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {

LinkOptimizer::LinkOptimizer(const PerOrientation<IDocument*>& documents,
                             const ArticleExportOptions& options)
    : assetFormatIsPdf_(options.AssetFormat == AssetFormat::kPdf) {
  const ErrorUtils::GlobalErrorScope ownErrors;

  const auto [portrait, landscape] = documents;
  const int steps = 1 + (portrait ? 1 : 0) + (landscape ? 1 : 0);
  ProgressBar progress(u"kBrodProgress_OptimizingLinks", steps, options.ShowProgressBar);
  int step = 0;
  // A document that serves both orientations is handled once.
  for (IDocument* document : {portrait, landscape == portrait ? nullptr : landscape}) {
    if (!document) continue;
    progress.SetPosition(++step);
    if (ProcessDocument(*document) != kSuccess) {
      RollBack();
      break;
    }
  }
}

ErrorCode LinkOptimizer::ProcessDocument(IDocument& document) {
  // Saved before SelectServerLinks, which may already relink.
  modifiedStateSavers_.emplace_back(document);
  std::vector<LinkRef> links;
  BROD_TRY(SelectServerLinks(document, links));
  if (links.empty()) return kSuccess;

  const TemporaryPath& folder = copyFolders_.emplace_back(MakeUniqueTempFolder());
  if (!folder) return kCannotWriteFileErr;
  return commandSequence_.Record(
      [&] { return host::LinkUtils().CopyAndRelink(links, folder.Path()); });
}

ErrorCode LinkOptimizer::SelectServerLinks(IDocument& document, std::vector<LinkRef>& links) {
  for (const LinkRef& link : host::Links().GetLinks(document)) {
    if (!IsWorthCopying(link)) continue;
    // The earlier link stays when the file is known. If it is of this document, the new link is
    // listed as well. If it is of the other, that document has been relinked by now, so the
    // earlier link's present file is the local copy.
    const LinkRef& first =
        copiedResources_.emplace(host::Links().GetFile(link), link).first->second;
    if (first.item.database == &document) {
      links.push_back(link);
    } else {
      BROD_TRY(RelinkToCopy(first, link));
    }
  }
  return kSuccess;
}

bool LinkOptimizer::IsWorthCopying(const LinkRef& link) const {
  const LXFile file = host::Links().GetFile(link);
  if (!host::LinkUtils().CanCopy(link) || !host::Files().IsOnServerVolume(file)) return false;
  // A PDF article looks for sharper versions beside the file, and a copy has none beside it.
  return !(assetFormatIsPdf_ && (file.Parent() / u"HD").IsFolder());
}

ErrorCode LinkOptimizer::RelinkToCopy(const LinkRef& copied, const LinkRef& link) {
  const LXFile copy = host::Links().GetFile(copied);
  if (!copy.HasPath()) return kFailure;
  return commandSequence_.Record([&] { return host::Links().Relink(link, copy); });
}

}  // namespace brod
