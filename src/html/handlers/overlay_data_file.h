#pragma once

#include <functional>

#include "host/xml.h"
#include "html/export_callback.h"
#include "overlays/overlay_properties.h"

namespace brod {

/// The small XML file from which a viewer learns an overlay's images and settings, while it is
/// being written.
struct OverlayDataFile {
  brod_loom::ILoomCallback& callback;
  /// Of the page item that is the overlay.
  const ScriptLabelReader& label;
  OverlayKind kind;
  const OverlayPlace& place;
  IXMLOutStream& xml;

  /// "audio_2_" and then `rest`.
  WideString NameFile(WideView rest) const;

  void WriteBoolElement(WideView name, bool value) const;
  void WriteLabelBoolElement(WideView name, const BoolProperty& property) const;
  void WriteLabelIntElement(WideView name, const IntProperty& property) const;
  void WriteLabelRealElement(WideView name, const RealProperty& property) const;
};

/// How others refer to a data file.
struct OverlayDataPaths {
  WideString fromPage;
  WideString fromStyleSheet;
};

/// Writes the next data file of that kind, whose root `fill` fills, and adds it to the article.
/// Answers the code of `fill`, or `kFailure` when the file cannot be written in full.
ErrorCode WriteOverlayXml(brod_loom::ILoomCallback& callback, const ScriptLabelReader& label,
                          OverlayKind kind, OverlayDataPaths& paths,
                          const std::function<ErrorCode(const OverlayDataFile&)>& fill);

}  // namespace brod
