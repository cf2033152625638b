#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/html_exporter.h"
#include "html/html_settings.h"
#include "html/multi_state_registry.h"
#include "html/overlay_objects.h"
#include "shared/export_options.h"

namespace brod {

/// What one HTML file is made from.
struct HtmlExportRequest {
  /// With none, or with one that names no layout, every layout is written.
  std::vector<WideString> layoutNames;
  ArticleExportOptions options;
  WideString articleName;
};

/// A file that a handler wants in the article. It may lie anywhere.
struct WrittenFile {
  KFile file;
  /// Its place in the article.
  KPath path;
  /// The same from the overlays folder, when a data file refers to it.
  KPath relativePath{};
  bool compress = true;
};

/// Where the files of one overlay go.
struct OverlayPlace {
  KFile folder;
  /// The folder from the article's root, and the way from the folder back to that root.
  KPath relativeFolder;
  KPath backPath;
  /// Counts the overlays of one kind, from 0.
  std::uint32_t number = 0;
};

/// The state of one HTML export, which the exporter's extensions and the handlers share.
class SimpleLoomExportCallback : Pinned {
 public:
  /// `result` and `exporter` must outlive every call.
  SimpleLoomExportCallback(HtmlExportRequest request, ArticleExportResult& result,
                           ILoomExporter& exporter);

  /// Reads the switches.
  void BeginExport();
  /// Answers the code that a handler has set, or else writes the OPF file.
  ErrorCode EndExport();
  /// Fails the session. The exporter is not told, and runs to its end.
  void SetErrorCode(ErrorCode code) { errorCode_ = code; }

  const std::vector<WideString>& GetLayoutNames() const { return request_.layoutNames; }
  const ArticleExportOptions& GetExportOptions() const { return request_.options; }
  const WideString& GetArticleName() const { return request_.articleName; }
  ArticleExportResult& GetLiveExportOptions() const { return result_; }
  const InteractivitySwitches& Switches() const { return switches_; }

  OverlayObjects& Objects() { return objects_; }
  const OverlayObjects& Objects() const { return objects_; }
  MultiStateRegistry& MultiStates() { return multiStates_; }
  const MultiStateRegistry& MultiStates() const { return multiStates_; }

  /// Takes the kind's next number. Nothing when the overlays folder cannot be made.
  std::optional<OverlayPlace> MakeOverlayFile(OverlayKind kind);

  void AddWrittenFile(WrittenFile record);
  /// The first record of that file; null when there is none.
  const WrittenFile* FindWrittenFile(const KFile& file) const;
  const std::vector<WrittenFile>& GetWrittenFiles() const { return writtenFiles_; }

 private:
  HtmlExportRequest request_;
  ArticleExportResult& result_;
  ILoomExporter& exporter_;
  ErrorCode errorCode_ = kSuccess;
  InteractivitySwitches switches_;
  OverlayObjects objects_;
  MultiStateRegistry multiStates_;
  std::map<OverlayKind, std::uint32_t> fileCounters_;
  std::vector<WrittenFile> writtenFiles_;
};

namespace brod_loom {

/// The session, to those whom the host calls during it.
using ILoomCallback = SimpleLoomExportCallback;

}  // namespace brod_loom
}  // namespace brod
