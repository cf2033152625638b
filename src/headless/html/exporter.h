/*
 * Declares the exporter that a caller steers by selecting layouts and then calling Export. During
 * that call it also serves those who take part in the export, who ask it for folders and add style
 * sheets and class names. Its results stay readable until the next export resets them.
 */
#pragma once

#include <map>

#include "headless/html/export_context.h"

namespace headless {

class HtmlExporter final : public CTWUnknown<ILoomExporter> {
 public:
  static constexpr ImplementationID kID = kLoomExporterImplementation;

  using CTWUnknown::CTWUnknown;

  // The selection outlasts an export, which doesn't clear it.
  void SelectLayouts(std::vector<std::size_t> layouts) override { selected_ = std::move(layouts); }
  ErrorCode Export(ITWStream& stream, IDocument& document) override;

  LXFile GetFolder(HtmlFolder folder) const override { return folders_.Absolute(folder); }
  KPath GetRelativeFolder(HtmlFolder folder) const override { return folders_.Relative(folder); }
  ErrorCode WriteTextFile(HtmlFolder folder, WideView name,
                          std::span<const WideView> lines) override;
  // Takes effect up to the end event, after which the head is written with a link for each name,
  // in the order of the calls.
  void LinkStyleSheet(WideView name) override { styleSheets_.emplace_back(name); }

  std::vector<HtmlFont> GetFonts() const override { return fonts_; }

  WideString GetClassName(UIDRef item) const override;
  // A later name for the same item replaces the earlier one.
  void NameElement(UIDRef item, WideView name) override { classNames_[item] = name; }

 private:
  /// In the order of their selection, each once.
  std::vector<DocumentLayout> SelectedLayouts(const IDocument& document) const;

  /// All that happens between the first and the last event.
  ErrorCode Build(HtmlArticle& article, HtmlExportContext& context, CHTMLNode& body,
                  CHTMLNode& templates);
  void FillHead(const IDocument& document, CHTMLNode& head) const;

  // Indexes into the document's layouts; when there are none, all layouts are exported.
  std::vector<std::size_t> selected_;

  // Of the latest export.
  OutputFolders folders_{LXFile()};
  std::vector<WideString> styleSheets_;
  std::vector<HtmlFont> fonts_;
  std::map<UIDRef, WideString> classNames_;
};

}  // namespace headless
