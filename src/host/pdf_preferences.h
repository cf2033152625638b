#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "host/progress.h"
#include "host/unknown.h"
#include "host/wide_string.h"

/// The number of one of the host's PDF preferences. What most mean is its own matter.
using PDFPref = std::uint32_t;

/// In pixels per inch. A picture that has more is brought down to it.
inline constexpr PDFPref kPDFImageResolution = 19;
/// A `PDFImageQuality`, for the pictures that have to be compressed anew.
inline constexpr PDFPref kPDFImageQuality = 25;
/// In tenths: 15 for PDF 1.5.
inline constexpr PDFPref kPDFVersion = 78;
/// 0 when a page is to be transparent wherever no item covers it.
inline constexpr PDFPref kPDFDrawsPaper = 108;
/// The host's second set of preferences is numbered from here.
inline constexpr PDFPref kPDFExtendedPrefs = 0x25D4'0000;

enum class PDFImageQuality : std::int32_t {
  kMaximum = 2,
  kHigh = 3,
  kMedium = 4,
  kLow = 5,
  kMinimum = 6,
};

struct PDFProfileChoice {
  std::int32_t policy;
  WideView description;
};

struct PDFSetting {
  PDFPref key;
  std::variant<std::int32_t, double, WideView, PDFProfileChoice> value;
};

/// How a PDF is to be made.
class IPDFExportPrefs : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2507};

  /// Takes the settings in their order.
  virtual void Apply(std::span<const PDFSetting> settings) = 0;
  /// 0 for one that has not been given a whole number.
  virtual std::int32_t GetNumber(PDFPref key) const = 0;

  /// The bar on which the export reports. It is not owned, and may be null.
  virtual void SetProgressBar(ProgressBar* bar) = 0;
  virtual ProgressBar* GetProgressBar() const = 0;
};

/// The host's implementation of `IPDFExportPrefs`, which a plug-in's classes may use.
inline constexpr ImplementationID kPDFExportPrefsImplementation{0x2507};
