#pragma once

// The host's PDF pipeline. Whoever drives it decides what the pages are, and draws them through the
// draw manager.

#include <variant>

#include "host/pdf_preferences.h"
#include "host/stream.h"
#include "host/uid.h"
#include "host/view_port.h"

/// An object that writes one PDF. It has `IPDFDocument`, and `IViewPortAttributes` for its pages.
inline constexpr ClassID kPDFExportClass{0x2506};

/// 1 when a picture is to be stored whole, also where its frame or the page hides part of it.
inline constexpr ViewPortAttr kDisallowImageCropAttr{0x40B00};

/// A PDF that is written page by page. Text stays text and paths stay paths.
class IPDFDocument : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2505};

  /// Comes first. Unless `Finish` succeeds, what `stream` has been given is no PDF. Nothing is
  /// written but during the calls below, so the stream need not outlive this object.
  [[nodiscard]] virtual bool Start(ITWStream& stream, const IPDFExportPrefs& prefs) = 0;
  /// The pages that follow show this document. The first one gives the PDF its title.
  virtual void BeginDocument(const IDocument& document) = 0;

  /// The port of a new page, in points from its top-left corner; it lives until `EndPage`. Null
  /// when no page can have that size.
  virtual PlexoPort* BeginPage(TWReal width, TWReal height) = 0;
  /// False when the page could not be drawn or written.
  [[nodiscard]] virtual bool EndPage() = 0;

  /// Writes the fonts and the end of the file. The stream stays open.
  [[nodiscard]] virtual bool Finish() = 0;
};

/// Where a command is to write.
class IOutputTarget : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0xE03};

  /// A file, or a stream that stays the caller's.
  using Target = std::variant<LXFile, ITWStream*>;

  virtual void Set(Target target) = 0;
  /// A file without a path until `Set`.
  virtual const Target& Get() const = 0;
};

/// The host's implementation of `IOutputTarget`, which a plug-in's classes may use.
inline constexpr ImplementationID kOutputTargetImplementation{0xE03};
