/*
 * Borrows the document already open on the file, or opens one and closes it on destruction; a
 * failed open leaves the pointer null, with nothing to close.
 */
#include "native/linked_document.h"

namespace brod {
namespace {

IDocument* FindOpenDocumentForFile(const LXFile& file) {
  for (IDocument* document : host::Documents().GetDocuments()) {
    if (document->GetFile().IsSameAs(file)) return document;
  }
  return nullptr;
}

}  // namespace

LinkedDocument::LinkedDocument(const LXFile& file) : document_(FindOpenDocumentForFile(file)) {
  if (document_) return;
  document_ = host::Documents().Open(file).document;
  openedHere_ = document_ != nullptr;
}

LinkedDocument::~LinkedDocument() {
  if (openedHere_) host::Documents().Close(*document_);
}

}  // namespace brod
