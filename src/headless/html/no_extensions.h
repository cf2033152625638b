/*
 * Gives the export hooks answers that change nothing, so a subclass overrides only those it needs.
 */
#pragma once

#include "host/html_exporter.h"

namespace headless {

/// Leaves every decision to the library.
class NoExtensions : public CTWUnknown<IQLMLoomExtensions> {
 public:
  using CTWUnknown::CTWUnknown;

  void ConfigureExporterOptions(HtmlExportOptions&) override {}
  void BeginLayouts(const IDocument&, WideView) override {}
  void BeginLayout() override {}
  void EndLayout() override {}
  HtmlExportMode GetItemExportMode(const HtmlItemRecord&) override {
    // AddBox then writes the item live, unless it is already marked as flattened.
    return HtmlExportMode::kDefault;
  }
  // Makes AddBox put the content straight into the box.
  bool CreateObjectNodes(UIDRef, Loom::CHTMLNode&) override { return false; }
  void ApplyItemObjectClass(UIDRef, Loom::CHTMLNode&) override {}
  ErrorCode AddDefaultStyleSheet() override { return kSuccess; }
  void CollectFonts() override {}
  // The address stays as UrlAddress passed it, with only its outer white space stripped.
  void AdjustResourcePath(WideString&) override {}
  void AddStyleProperties(UIDRef, Loom::CHTMLNode&) override {}
  bool HasGoToStateAction(UIDRef, std::uint32_t) override { return false; }
  bool AddCrossFadeOpacity(UIDRef, Loom::CHTMLNode&, bool) override { return false; }
  void WriteActiveStateEffects(UIDRef, StateIndex, Loom::CHTMLNode&) override {}
};

}  // namespace headless
