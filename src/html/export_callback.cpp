/*
 * Keeps the state that one HTML export shares between the exporter's extensions and the overlay
 * handlers. BeginExport must come before the switches or the multi-states are used, because it
 * fills the first and replaces the second. During the export, handlers take numbered overlay
 * folders and record the files they want in the article. EndExport comes last, since it needs the
 * HTML file name that the extensions have stored by then.
 */
#include "html/export_callback.h"

#include <algorithm>

#include "host/file_system.h"
#include "html/export_data.h"
#include "html/package_files.h"

namespace brod {

SimpleLoomExportCallback::SimpleLoomExportCallback(HtmlExportRequest request,
                                                   ArticleExportResult& result,
                                                   ILoomExporter& exporter)
    : request_(std::move(request)), result_(result), exporter_(exporter) {}

void SimpleLoomExportCallback::BeginExport() {
  ReadInteractivitySwitches(switches_);
  // The registry is built anew because it depends on the switch that has just been read.
  multiStates_ = MultiStateRegistry(switches_.EnableCrossFadeForMSOs);
  errorCode_ = kSuccess;
}

ErrorCode SimpleLoomExportCallback::EndExport() {
  // A code set by a handler ends the session here, before an OPF file is written.
  BROD_TRY(errorCode_);
  const WideString htmlFileName =
      Query<brod_loom::IBrodLoomExportData>(&exporter_)->GetHtmlFileName();
  result_.OpfFile = (result_.HtmlFile.Parent() / htmlFileName).WithExtension(u"opf");
  const bool written =
      WriteOpfPackage(result_.OpfFile, htmlFileName, objects_, result_.GenerateLoomOverlays);
  return written ? kSuccess : kFailure;
}

std::optional<OverlayPlace> SimpleLoomExportCallback::MakeOverlayFile(OverlayKind kind) {
  constexpr WideView kOverlaysFolder = u"overlays";
  const KPath relativeFolder =
      exporter_.GetRelativeFolder(HtmlFolder::kResources) / kOverlaysFolder;
  // One step up for each component: a folder "a/b/overlays" gives "../../..".
  const std::vector<WideString> wayBack(relativeFolder.Components().size(), u"..");
  // The number is taken before the folder is made, so a failure still uses it up.
  OverlayPlace place{.folder = exporter_.GetFolder(HtmlFolder::kResources) / kOverlaysFolder,
                     .relativeFolder = relativeFolder,
                     .backPath = KPath(Join(wayBack, u"/")),
                     .number = fileCounters_[kind]++};
  if (!host::Files().CreateFolder(place.folder)) return std::nullopt;
  return place;
}

void SimpleLoomExportCallback::AddWrittenFile(WrittenFile record) {
  // Without the switch every record is compressed, whatever the handler asked for.
  if (!switches_.ShouldAvoidUnnecessaryCompression) record.compress = true;
  writtenFiles_.push_back(std::move(record));
}

const WrittenFile* SimpleLoomExportCallback::FindWrittenFile(const KFile& file) const {
  const auto found = std::ranges::find(writtenFiles_, file, &WrittenFile::file);
  // The pointer leads into the vector, so a later AddWrittenFile may invalidate it.
  return found == writtenFiles_.end() ? nullptr : &*found;
}

}  // namespace brod
