#pragma once

#include "host/signals.h"
#include "host/stream.h"

enum class UserInterfaceMode { kNone = 0, kMinimal = 1, kFull = 2 };

/// The details of the signals around an export.
struct ExportDetails {
  LXFile file;
  TWString formatName;
  UserInterfaceMode mode = UserInterfaceMode::kNone;
};

/// A responder that fails the first of these stops the export.
inline constexpr ServiceID kBeforeExportSignal{0x16305};
inline constexpr ServiceID kAfterExportSignal{0x16306};
inline constexpr ServiceID kExportFailedSignal{0x16307};

/// Adds formats to the host's Export dialog. A format's name is a key for `host::Translate`.
class IExportProvider : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40604};

  /// `document` may be null. A failure is shown in an alert or becomes the global error code.
  virtual void ExportToStream(ITWStream& stream, IDocument* document, WideView formatName,
                              UserInterfaceMode mode) = 0;
  /// Whether the format is one of the provider's, for `document`, which may be null.
  virtual bool CanExportThisFormat(const IDocument* document, WideView formatName) const = 0;

  /// They are numbered from 0.
  virtual int CountFormats() const = 0;
  /// These two are empty for a format that the provider does not have.
  virtual TWString GetFormatName(int index) const = 0;
  virtual WideString GetExtension(WideView formatName) const = 0;
  /// Bits that ask the host for special treatment of the formats.
  virtual std::uint32_t GetFormatFlags() const = 0;
};

inline constexpr ServiceID kExportProviderService{0x40604};

/// The base of an export provider.
class CExportProvider : public CTWUnknown<IExportProvider> {
 public:
  using CTWUnknown::CTWUnknown;

 protected:
  static ErrorCode SendSignal(ServiceID signal, IDocument& document, const ExportDetails& details) {
    return host::Signals().Send({signal, &document, details});
  }
};
