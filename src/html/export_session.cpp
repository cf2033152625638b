#include "html/export_session.h"

#include <algorithm>
#include <set>

#include "host/file_system.h"
#include "host/html_handlers.h"
#include "host/object_model.h"
#include "html/export_data.h"
#include "shared/error_codes.h"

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

void SelectLayoutsByName(ILoomExporter& exporter, const IDocument& document,
                         const std::vector<WideString>& names) {
  const std::vector<DocumentLayout>& layouts = document.GetLayouts();
  std::vector<std::size_t> selection;
  for (const WideString& name : names) {
    const auto found = std::ranges::find(layouts, name, &DocumentLayout::name);
    if (found == layouts.end()) return;
    selection.push_back(static_cast<std::size_t>(found - layouts.begin()));
  }
  exporter.SelectLayouts(std::move(selection));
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

  const auto callback = std::make_shared<SimpleLoomExportCallback>(request, result, *exporter);
  std::optional<InstallOverlayCreationHooks> hooks;
  if (result.GenerateLoomOverlays) hooks.emplace(callback);
  result.HtmlFile = htmlFile;
  callback->BeginExport();
  Query<IBrodLoomExportData>(exporter)->Init(callback);
  SelectLayoutsByName(*exporter, document, request.layoutNames);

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
