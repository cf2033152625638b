/*
 * Fills the context's metadata from the request and the documents, and finds the newest input
 * time. The functions share metadataTime, the age of the metadata: SetContextMetadata clears it,
 * AdoptRequestMetadata sets it to now, and CopyDocumentMetadata sets it to the file's time
 * whenever it takes a value. That time decides whether the next document may replace values that
 * are already there.
 */
#include "export/driver/article_metadata.h"

#include <algorithm>

#include "shared/error_codes.h"
#include "shared/export_warnings.h"

namespace brod {

void SetContextMetadata(ArticleExportContext& context, const Metadata& metadata) {
  context.metadata = metadata;
  context.metadataTime = {};
}

void AdoptRequestMetadata(ArticleExportContext& context) {
  const ArticleExportRequest& request = *context.request;
  // Without metadata in the request, the context keeps what it has, its time included.
  if (!request.metadata) return;
  SetContextMetadata(context, *request.metadata);
  if (request.options.AssetFormat != AssetFormat::kHtml && context.metadata.IsTrustedContent()) {
    context.metadata.SetIsTrustedContent(false);
    AddExportWarning(kTrustedContentClearedWarning);
  }
  // This has to follow SetContextMetadata, which clears the time.
  context.metadataTime = LXTime::CurrentTime();
}

void CopyDocumentMetadata(ArticleExportContext& context, const IDocument& document) {
  const LXTime fileTime = document.GetFile().ModificationTime();
  if (!fileTime.IsValid()) return;
  // Compared once, before the loop moves metadataTime to fileTime. Compared again for each key, a
  // newer document would replace the author, then no longer count as newer, and leave the old
  // title in place.
  const bool documentIsNewer = fileTime > context.metadataTime;
  // What the caller gave holds: a newer document replaces only what an older document filled in.
  const Metadata* given = context.request->metadata;

  const DocumentInfo& info = document.GetInfo();
  const std::pair<WideView, WideView> values[] = {
      {metadata_key::kAuthor, info.authors.empty() ? WideView() : info.authors.front()},
      {metadata_key::kTitle, info.title},
      {metadata_key::kDescription, info.description},
  };
  for (const auto& [key, value] : values) {
    if (value.empty() || (given && !given->GetText(key).empty())) continue;
    if (!documentIsNewer && !context.metadata.GetText(key).empty()) continue;
    context.metadata.SetValue(key, value);
    context.metadataTime = fileTime;
  }
}

LXTime NewestInputTime(const ArticleExportContext& context) {
  LXTime newest = context.tocImageFile.ModificationTime();
  for (const auto& overlay : context.overlays) newest = std::max(newest, overlay->GetLastUpdated());
  for (const Orientation orientation : kOrientations) {
    if (const IDocument* document = context.request->documents[orientation]) {
      newest = std::max(newest, document->GetFile().ModificationTime());
    }
  }
  return newest;
}

}  // namespace brod
