#pragma once

#include "host/preferences.h"

/// These numbers are stored in documents. Any other one counts as the default.
enum class ExportFormatChoice : std::int32_t { kJpeg = 0, kPng = 1, kAutomatic = 2, kPdf = 3 };
enum class ExportQualityChoice : std::int32_t {
  kMinimum = 0,
  kLow = 1,
  kMedium = 2,
  kHigh = 3,
  kMaximum = 4,
};

/// The fields of the article's Export dialog.
struct ArticleExportChoices {
  /// In pixels; 0 until the user has chosen.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool SmoothScrolling = false;
  bool IsFlattened = false;
  /// Empty for the whole document.
  TWString Layout{};
  ExportFormatChoice AssetFormat = ExportFormatChoice::kPdf;
  ExportQualityChoice JPEGQuality = ExportQualityChoice::kHigh;

  friend bool operator==(const ArticleExportChoices&, const ArticleExportChoices&) = default;
};

/// What was last chosen in the article's Export dialog. The plug-in adds it to the workspaces, and
/// the dialog has one of its own.
class IQLMArticleExportPrefs : public IPersistentPreferences {
 public:
  static constexpr InterfaceID kIID{0x21911};

  /// The defaults of `ArticleExportChoices` until something has been chosen or loaded.
  virtual const ArticleExportChoices& Get() const = 0;
  /// Marks the preferences dirty only when a value changes.
  virtual void Set(const ArticleExportChoices& choices) = 0;

  void Reset() { Set({}); }
  void CopyFrom(const IQLMArticleExportPrefs& other) { Set(other.Get()); }
};
