#pragma once

#include "host/document.h"

namespace brod {

/// The document that a link leads to, open for as long as this lives. One that was open already
/// stays open.
class LinkedDocument : Pinned {
 public:
  explicit LinkedDocument(const LXFile& file);
  ~LinkedDocument();

  /// Null when the file cannot be opened.
  IDocument* Get() const { return document_; }

 private:
  IDocument* document_ = nullptr;
  bool openedHere_ = false;
};

}  // namespace brod
