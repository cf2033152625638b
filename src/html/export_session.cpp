#include "html/export_session.h"

#include <algorithm>
#include <set>

#include "host/file_system.h"
#include "host/html_handlers.h"
#include "host/object_model.h"
#include "html/export_data.h"
#include "shared/error_codes.h"
#include "shared/exported_pages.h"

namespace brod {
namespace {

using brod_loom::IBrodLoomExportData;

/// What these hold is compressed already.
constexpr HtmlFolder kStoredFolders[] = {HtmlFolder::kVideo, HtmlFolder::kAudio,
                                         HtmlFolder::kImages};

/// The handlers are the host's standing objects, and know a session only for as long as this lives.
class InstallOverlayCreationHooks : Pinned {
 public:
  explicit InstallOverlayCreationHooks(const LoomCallbackPtr& callback)
      : handlers_(host::QueryServices<IBrodLoomExportData>(kLoomExportHandlerService)) {
    for (const auto& handler : handlers_) handler->Init(callback);
  }
  ~InstallOverlayCreationHooks() {
    for (const auto& handler : handlers_) handler->ReleaseCallback();
  }

 private:
  std::vector<InterfacePtr<IBrodLoomExportData>> handlers_;
};

/// The entries of the document's layout list that an export of the named layouts draws, in the
/// order of the names. A layout whose spreads are not all neighbours has an entry for each run of
/// them, and every one is drawn, as in the other formats. Nothing when a name has no entry: the
/// exporter then keeps its own choice.
std::optional<std::vector<std::size_t>> SelectLayoutsByName(const IDocument& document,
                                                            const std::vector<WideString>& names) {
  const std::vector<DocumentLayout>& layouts = document.GetLayouts();
  std::vector<std::size_t> selection;
  for (const WideString& name : names) {
    const ExportedSpreads drawn =
        GetExportedSpreads(document, CollectLayoutSpreadIndices(document, name));
    std::vector<std::size_t> matched;
    for (std::size_t entry = 0; entry < layouts.size(); ++entry) {
      const DocumentLayout& layout = layouts[entry];
      if (layout.name == name && drawn.contains(layout.firstSpread)) matched.push_back(entry);
    }
    if (matched.empty()) return std::nullopt;
    // A name given twice is written once, as the exporter writes each layout.
    for (const std::size_t entry : matched) {
      if (std::ranges::find(selection, entry) == selection.end()) selection.push_back(entry);
    }
  }
  return selection;
}

/// The request with a name for each layout that is written, in the order of writing, which is how
/// the extensions tell the layouts apart.
HtmlExportRequest WithSelectedNames(HtmlExportRequest request, const IDocument& document,
                                    const std::vector<std::size_t>& selection) {
  request.layoutNames.clear();
  for (const std::size_t entry : selection) {
    request.layoutNames.push_back(document.GetLayouts()[entry].name);
  }
  return request;
}

bool IsWorthCompressing(const LXFile& file, const std::map<HtmlFolder, LXFile>& folders) {
  return std::ranges::none_of(kStoredFolders, [&](HtmlFolder folder) {
    return folders.contains(folder) && file.IsWithin(folders.at(folder));
  });
}

}  // namespace

ErrorCode ExportLayoutHtml(IDocument& document, const LXFile& htmlFile,
                           const HtmlExportRequest& request, std::vector<WrittenFile>& writtenFiles,
                           ArticleExportResult& result) {
  writtenFiles.clear();
  const auto exporter = host::CreateObject<ILoomExporter>(kLoomExporterClass);
  if (!exporter) return kExporterFailedErr;
  const auto stream = host::Files().OpenWrite(htmlFile);
  if (!stream) return kExporterFailedErr;

  const std::optional<std::vector<std::size_t>> selection =
      SelectLayoutsByName(document, request.layoutNames);
  const auto callback = std::make_shared<SimpleLoomExportCallback>(
      selection ? WithSelectedNames(request, document, *selection) : request, result, *exporter);
  std::optional<InstallOverlayCreationHooks> hooks;
  if (result.GenerateLoomOverlays) hooks.emplace(callback);
  result.HtmlFile = htmlFile;
  callback->BeginExport();
  Query<IBrodLoomExportData>(exporter)->Init(callback);
  if (selection) exporter->SelectLayouts(*selection);

  BROD_TRY(exporter->Export(*stream, document));
  if (!stream->Close()) return kExporterFailedErr;
  BROD_TRY(callback->EndExport());
  result.ExporterFolders[HtmlFolder::kResources] = exporter->GetFolder(HtmlFolder::kResources);
  writtenFiles = callback->GetWrittenFiles();
  return kSuccess;
}

std::optional<std::vector<ExportedFile>> CollectExportedFiles(
    const ArticleExportResult& result, const std::vector<WrittenFile>& excluded) {
  // Not the HTML file's whole folder: a caller may have named it, and keep anything there.
  const auto resources = host::ListRecursively(result.ExporterFolders.at(HtmlFolder::kResources));
  if (!resources) return std::nullopt;

  std::set<LXFile> excludedFiles;
  for (const WrittenFile& record : excluded) excludedFiles.insert(record.file);

  std::vector<ExportedFile> files{{result.HtmlFile}};
  for (const LXFile& file : *resources) {
    if (file.IsFile() && !excludedFiles.contains(file)) {
      files.push_back({file, IsWorthCompressing(file, result.ExporterFolders)});
    }
  }
  return files;
}

}  // namespace brod
