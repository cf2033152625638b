/*
 * Builds document text, opens it through the host and finds items in the result. OpenDocument goes
 * through a real file, so tests take the host's own reading path. The lookups and SavedText reach
 * behind the host's interface to the headless model.
 */
#include "support/documents.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "headless/document/document.h"
#include "headless/document/lecd/writer.h"

namespace test {

std::string OnePage(std::string_view items, std::string_view more) {
  // Doubled braces come out as single ones. The comma is added only when there are further
  // members, since JSON allows none before a closing brace.
  return fmt::format(
      R"({{"version": 1, "spreads": [{{"pages": [{{"size": [768, 1024], "items": [{}]}}]}}]{}{}}})",
      items, more.empty() ? "" : ", ", more);
}

IDocument& OpenDocument(const LXFile& file, std::string_view json) {
  std::filesystem::create_directories(file.Parent().Native());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the host reads it.
  std::ofstream(file.Native(), std::ios::binary) << json;
  // Otherwise the host would answer with the document that it read from the file before.
  for (IDocument* open : host::Documents().GetDocuments()) {
    if (open->GetFile().IsSameAs(file)) host::Documents().Close(*open);
  }

  const OpenedDocument opened = host::Documents().Open(file);
  if (!opened.document) throw std::runtime_error(opened.problem);
  return *opened.document;
}

UIDRef Item(const IDocument& document, WideView id) {
  const headless::Node* node = headless::Document::Of(document).FindById(id);
  if (!node) throw std::runtime_error("no item has the id " + ToUtf8(id));
  return node->Ref();
}

UIDRef Item(const IDocument& document, WideView id, int page) {
  const headless::Model& model = headless::Document::Of(document).GetModel();
  // Pages count from 0, and both lookups throw when the page or the id is unknown.
  return model.appearancesById.at({model.pages.at(page), WideString(id)})->Ref();
}

std::string SavedText(const IDocument& document) {
  return headless::WriteModel(headless::Document::Of(document).GetModel());
}

}  // namespace test
