/*
 * Declares the list that holds the open documents and remembers the active one.
 */
#pragma once

#include <vector>

#include "headless/document/document.h"

namespace headless {

class DocumentList final : public CTWUnknown<IDocumentList> {
 public:
  using CTWUnknown::CTWUnknown;

  std::vector<IDocument*> GetDocuments() const override;
  IDocument* GetActiveDocument() const override { return active_; }
  OpenedDocument Open(const LXFile& file) override;
  IDocument& New(TWReal pageWidth, TWReal pageHeight) override;
  ErrorCode Save(IDocument& document) override;
  ErrorCode SaveCopy(const IDocument& document, const LXFile& file) override;
  void Close(IDocument& document) override;

 private:
  Document& Add(LXFile file, std::unique_ptr<Model> model, ServiceID signal);

  // In the order of opening; Close falls back to the last entry.
  std::vector<InterfacePtr<Document>> documents_;
  // Not owning: points at an entry of documents_, or is null when there is none.
  IDocument* active_ = nullptr;
};

}  // namespace headless
