#pragma once

#include <map>

#include "headless/html/article.h"
#include "headless/html/page_tree.h"
#include "host/html_handlers.h"

namespace headless {

/// The handlers of one export, and what they see of it.
class HtmlExportContext final : public LoomHandlerRegistry, public LoomExportContext {
 public:
  HtmlExportContext(ILoomExporter& exporter, HtmlArticle& article)
      : exporter_(exporter), article_(article) {}

  /// Lets every handler register.
  void GatherHandlers();
  void Send(LoomEvent event);

  /// Makes `page` the current one, and gives each of its items a box, with the item events.
  void PlaceItems(PageTree& page);

  void Register(ILoomExportHandler& handler, LoomEvent event, double priority) override;

  ILoomExporter& GetExporter() override { return exporter_; }
  IDocument& GetDocument() override { return article_.document; }
  CHTMLNode& GetStyleSheetRoot() override { return article_.styleSheet; }
  CHTMLNode& GetDocumentRoot() override { return *documentRoot_; }
  std::vector<HtmlItemMode>& GetItemModes() override { return itemModes_; }
  std::vector<HtmlExportMode>& GetModeStack() override { return modeStack_; }

  UIDRef GetCurrentPageItem() const override { return RefOf(current_); }
  HtmlExportState GetCurrentExportState() const override;
  CHTMLNode& GetCurrentStyleNode() override { return *styleNode_; }
  Loom::Box GetCurrentBox() const override;

 private:
  const PlacedItem& Place(PageTree& page, const Node& node, CHTMLNode& parentGroup);
  void SendItemEvents(PlacedItem& item);

  ILoomExporter& exporter_;
  HtmlArticle& article_;
  /// By event and priority.
  std::map<LoomEvent, std::multimap<double, InterfacePtr<ILoomExportHandler>>> handlers_;
  std::vector<HtmlItemMode> itemModes_;
  std::vector<HtmlExportMode> modeStack_;

  const Node* current_ = nullptr;
  CHTMLNode* documentRoot_ = nullptr;
  CHTMLNode* styleNode_ = nullptr;
};

}  // namespace headless
