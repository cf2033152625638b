#pragma once

#include <memory>

#include "headless/document/model.h"

namespace headless {

class Document final : public CTWUnknown<IDocument> {
 public:
  Document(ITWUnknown& object, LXFile file, std::unique_ptr<Model> model);

  static Document& Of(IDocument& document) { return static_cast<Document&>(document); }
  static const Document& Of(const IDocument& document) {
    return static_cast<const Document&>(document);
  }

  Model& GetModel() const { return *model_; }
  /// The file that a path in the document means. Without a path for an empty one.
  LXFile Resolve(WideView path) const;
  /// The item or master with that `id`, or null. For a master's item it is the original.
  Node* FindById(WideView id) const;
  /// The item that an action of `source`, a button or a page, is aimed at; null for none. A
  /// master's item is taken as it appears on the page of `source`.
  Node* FindTarget(const Node& source, const Action& action) const;

  LXFile GetFile() const override { return file_; }
  WideString GetName() const override;
  const DocumentInfo& GetInfo() const override { return model_->info; }
  UIDRef GetRoot() const override { return model_->root->Ref(); }
  ITWUnknown* Workspace() const override { return workspace_.get(); }
  bool IsModified() const override { return modified_; }
  void SetModified(bool modified) override { modified_ = modified; }
  const UIDList& GetSpreads() const override { return spreads_; }
  const UIDList& GetMasterSpreads() const override { return masters_; }
  const UIDList& GetPages() const override { return pages_; }
  const std::vector<DocumentLayout>& GetLayouts() const override { return layouts_; }
  std::optional<int> GetSpreadIndex(UIDRef spread) const override;
  std::optional<int> GetPageIndex(UIDRef page) const override;
  WideString GetPageName(UIDRef page) const override;
  PageLayoutPolicy GetLayoutPolicy(UIDRef page) const override;
  std::optional<ParentPageLink> GetParentPage(UIDRef page) const override;
  const std::vector<DocumentLayer>& GetLayers() const override { return model_->layers; }
  std::optional<int> FindLayer(WideView name) const override;
  std::optional<int> GetItemLayer(UIDRef item) const override;
  ErrorCode ShowLayer(int layer, bool visible) override;

 private:
  /// Null unless `ref` names an object of that kind in this document.
  const Node* FindOwn(UIDRef ref, ItemKind kind) const;

  LXFile file_;
  std::unique_ptr<Model> model_;
  UIDList spreads_;
  UIDList masters_;
  UIDList pages_;
  std::vector<DocumentLayout> layouts_;
  InterfacePtr<ITWUnknown> workspace_;
  bool modified_ = false;
};

}  // namespace headless
