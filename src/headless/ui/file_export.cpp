#include "headless/ui/file_export.h"

#include "headless/graphics/image_export.h"
#include "host/error_utils.h"

namespace headless {
namespace {

/// Tells a provider which file to make, and takes no bytes: opening the file would destroy an
/// earlier export before the new one has succeeded.
class ExportTarget final : public ITWStream {
 public:
  explicit ExportTarget(LXFile file) : file_(std::move(file)) {}

  bool IsWriting() const override { return true; }
  std::size_t Read(std::span<char> /*buffer*/) override { return 0; }
  bool Write(std::string_view /*bytes*/) override {
    failed_ = true;
    return false;
  }
  std::uint64_t Position() const override { return 0; }
  bool Seek(std::uint64_t /*position*/) override { return false; }
  std::optional<std::uint64_t> Size() const override { return std::nullopt; }
  bool Failed() const override { return failed_; }
  bool Close() override { return !failed_; }
  LXFile File() const override { return file_; }

 private:
  LXFile file_;
  bool failed_ = false;
};

ErrorCode RunProvider(IExportProvider& provider, IDocument* document,
                      const ExportDetails& details) {
  ExportTarget target(details.file);
  provider.ExportToStream(target, document, details.formatName, details.mode);
  const ScopeExit clear([] { ErrorUtils::TWSetGlobalErrorCode(kSuccess); });
  const ErrorCode code = target.Close() ? ErrorUtils::TWGetGlobalErrorCode() : kFailure;
  // No worker goes on writing once the export is over, and none fails unheard.
  const bool whole = host::Service<ImageExport>().FinishWork();
  return code == kSuccess && !whole ? kFailure : code;
}

}  // namespace

ErrorCode ExportToFile(IDocument* document, const LXFile& file, WideView extension,
                       UserInterfaceMode mode) {
  for (const auto& provider : host::QueryServices<IExportProvider>(kExportProviderService)) {
    for (int index = 0; index < provider->CountFormats(); ++index) {
      const TWString name = provider->GetFormatName(index);
      if (provider->GetExtension(name) == extension &&
          provider->CanExportThisFormat(document, name)) {
        return RunProvider(*provider, document, {file, name, mode});
      }
    }
  }
  return kFailure;
}

}  // namespace headless
