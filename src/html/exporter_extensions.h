/*
 * Declares the object through which the exporter consults the session, with the little it must
 * remember between calls: the session itself and the progress of the layouts. BeginLayouts has to
 * precede BeginLayout and EndLayout, because it creates the bar they move and resets their
 * counters.
 */
#pragma once

#include <optional>

#include "host/progress.h"
#include "html/export_data.h"

namespace brod {

/// Answers the exporter from the session. Outside one it sets the default options, writes the
/// default style sheet, and leaves all else as it is.
class QLMLoomExtensions final : public CTWUnknown<IQLMLoomExtensions> {
 public:
  static constexpr ImplementationID kID{0x21913};

  using CTWUnknown::CTWUnknown;

  void ConfigureExporterOptions(HtmlExportOptions& options) override;
  void BeginLayouts(const IDocument& document, WideView htmlFileName) override;
  void BeginLayout() override;
  void EndLayout() override;

  HtmlExportMode GetItemExportMode(const HtmlItemRecord& record) override;
  bool CreateObjectNodes(UIDRef item, Loom::CHTMLNode& list) override;
  void ApplyItemObjectClass(UIDRef item, Loom::CHTMLNode& list) override;

  ErrorCode AddDefaultStyleSheet() override;
  void CollectFonts() override;
  void AdjustResourcePath(WideString& path) override;

  void AddStyleProperties(UIDRef item, Loom::CHTMLNode& region) override;
  bool HasGoToStateAction(UIDRef button, std::uint32_t actionCount) override;
  bool AddCrossFadeOpacity(UIDRef state, Loom::CHTMLNode& rule, bool opaque) override;
  void WriteActiveStateEffects(UIDRef object, StateIndex state, Loom::CHTMLNode& effect) override;

 private:
  // The exporter is another interface of the same object, so it is queried when needed and not
  // stored.
  InterfacePtr<ILoomExporter> Exporter() const { return Query<ILoomExporter>(this); }

  LoomCallbackPtr callback_;
  // Empty when the options ask for no progress bar; BeginLayout and EndLayout then do nothing.
  std::optional<ProgressBar> progress_;
  // The next name to show; it stops at the end of the list.
  std::size_t layoutIndex_ = 0;
  std::int64_t progressStep_ = 0;
};

}  // namespace brod
