#pragma once

#include "host/export_provider.h"

namespace brod {

inline constexpr WideView kArticleFormatName = u"kArticleForgeExportFormatName";

/// Puts the article format into the host's Export dialog. It exports with the document's stored
/// preferences, which in the full user interface the user may change first.
class QLMArticleExportProvider final : public CExportProvider {
 public:
  static constexpr ImplementationID kID{0x21925};

  using CExportProvider::CExportProvider;

  void ExportToStream(ITWStream& stream, IDocument* document, WideView formatName,
                      UserInterfaceMode mode) override;
  bool CanExportThisFormat(const IDocument* document, WideView formatName) const override;
  int CountFormats() const override { return 1; }
  TWString GetFormatName(int index) const override;
  WideString GetExtension(WideView formatName) const override;
  std::uint32_t GetFormatFlags() const override { return 0; }

 private:
  static ErrorCode AskAndExport(IDocument* document, const ExportDetails& details);
  static ErrorCode RunArticleExport(IDocument& document, const ExportDetails& details);
};

inline constexpr ClassID kArticleExportProviderClass{0x21966};

}  // namespace brod
