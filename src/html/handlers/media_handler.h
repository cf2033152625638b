#pragma once

#include <map>
#include <set>

#include "html/handlers/base_handler.h"

namespace brod {

struct OverlayDataFile;

inline constexpr ClassID kMediaHandlerClass{0x21980};

/// Gives each movie and sound a data file, a skin that points to it, and effects that play it.
class BrodMediaExportHandler final : public BrodLoomBaseExportHandler {
 public:
  static constexpr ImplementationID kID{0x21911};

  using BrodLoomBaseExportHandler::BrodLoomBaseExportHandler;

 private:
  struct ExportedMedia {
    /// The innermost item around the movie or sound that the exporter writes.
    UIDRef item;
    OverlayKind kind = OverlayKind::kNone;
  };

  void RegisterOwnEvents(LoomHandlerRegistry& registry) override;
  bool ClaimsPageItem(LoomExportContext& context, const ScriptLabelReader& item) override;
  LoomAnswer WriteClaimedItem(LoomExportContext& context, const ScriptLabelReader& item) override;
  ErrorCode CompleteDocument(LoomExportContext& context) override;
  void ForgetPage() override;

  ErrorCode WriteMediaOverlay(LoomExportContext& context, UIDRef media, ExportedMedia exported);
  ErrorCode FillDataFile(const OverlayDataFile& data, UIDRef media) const;
  ErrorCode ConvertSimpleMediaSyntax(LoomExportContext& context);

  std::map<UIDRef, ExportedMedia> mediaItems_;
  std::set<UIDRef> buttonMediaTargets_;
};

}  // namespace brod
