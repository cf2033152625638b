/*
 * Opens, creates, saves and closes documents, and tracks which one is active. Open and New both
 * turn JSON source into a Model with ReadModel and hand it to Add, which registers the document
 * before it signals. Reading problems travel as DocumentError up to Open, which turns them into a
 * message for its caller.
 */
#include "headless/document/document_list.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "headless/document/command_processor.h"
#include "headless/document/lecd/reader.h"
#include "headless/document/lecd/writer.h"
#include "headless/document/missing_resources.h"
#include "headless/document/saved_file.h"
#include "headless/objects/host_object.h"
#include "headless/session/texts.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/signals.h"

namespace headless {
namespace {

// 256 shifted by 20 bits is 268,435,456 bytes, or 256 MiB.
constexpr std::size_t kLargestDocument = std::size_t{256} << 20;

/// The system's reason for the failure that was just noted, or `otherwise`.
std::string ReasonOr(std::string_view otherwise) {
  // Taking the reason has to follow the failed call directly, before another failure is noted.
  std::string reason = host::Service<ErrorState>().TakeSystemReason();
  return reason.empty() ? std::string(otherwise) : reason;
}

std::string ReadSource(const LXFile& file) {
  if (!file.Exists()) throw DocumentError("there is no such file");
  if (file.Size() > kLargestDocument) throw DocumentError("the file is too large for a document");
  // The limit is passed on as well, because the file can grow after its size was tested.
  std::optional<std::string> source = host::ReadFile(file, kLargestDocument);
  if (!source) throw DocumentError(ReasonOr("the file cannot be read"));
  return std::move(*source);
}

}  // namespace

std::vector<IDocument*> DocumentList::GetDocuments() const {
  std::vector<IDocument*> documents;
  for (const auto& document : documents_) documents.push_back(document.get());
  return documents;
}

OpenedDocument DocumentList::Open(const LXFile& file) {
  // A file that is already open becomes the active document again. It is not read a second time,
  // and no warnings are repeated.
  for (const auto& document : documents_) {
    if (!document->GetFile().IsSameAs(file)) continue;
    active_ = document.get();
    return {.document = active_};
  }

  std::unique_ptr<Model> model;
  try {
    // A failure here returns before Add, so the list and the active document stay as they were.
    model = ReadModel(ReadSource(file));
  } catch (const DocumentError& error) {
    return {.problem = fmt::format("{}: {}", ToUtf8(file.Name()), error.what())};
  }
  // With the folder's links followed, a ".." in the document's paths means what it does on disk.
  const LXFile settled = file.Parent().Canonical() / file.Name();
  Document& document = Add(settled, std::move(model), kOpenedDocumentSignal);
  std::vector<std::string> warnings = DescribeMissingResources(document);
  return {.document = &document, .warnings = std::move(warnings)};
}

IDocument& DocumentList::New(TWReal pageWidth, TWReal pageHeight) {
  // Doubled braces stand for single ones in a format string. The text goes through the same reader
  // as a file does.
  std::string source =
      fmt::format(R"({{"version": {}, "spreads": [{{"pages": [{{"size": [{}, {}]}}]}}]}})",
                  kFormatVersion, pageWidth, pageHeight);
  return Add({}, ReadModel(std::move(source)), kNewDocumentSignal);
}

Document& DocumentList::Add(LXFile file, std::unique_ptr<Model> model, ServiceID signal) {
  const InterfacePtr<HostObject> object = HostObject::Create();
  Document& document = object->Attach<Document>(std::move(file), std::move(model));
  // The list takes its own reference, which keeps the document alive once the local object is
  // released.
  documents_.emplace_back(&document);
  active_ = &document;
  // The document is there by now, so a responder has nothing left to veto.
  static_cast<void>(host::Signals().Send({signal, &document}));
  return document;
}

ErrorCode DocumentList::Save(IDocument& document) {
  // A document from New has no path, so it can only be written with SaveCopy.
  if (!document.GetFile().HasPath()) return kFailure;
  // Saving is the one way in which a run may replace what it read.
  const host::InputRewrite saving(document.GetFile());
  BROD_TRY(SaveCopy(document, document.GetFile().Canonical()));
  document.SetModified(false);
  return kSuccess;
}

ErrorCode DocumentList::SaveCopy(const IDocument& document, const LXFile& file) {
  // An existing read-only file is refused before the model is written out. Neither the document's
  // own file nor its modified flag changes here.
  if (file.Exists() && file.IsReadOnly()) {
    ErrorUtils::NoteSystemReason(file, EACCES);
    return kFailure;
  }
  return SaveFile(file, WriteModel(Document::Of(document).GetModel()));
}

void DocumentList::Close(IDocument& document) {
  // Holds the document until the function ends, since erasing its entry may drop the last other
  // reference while its address is still compared below.
  const InterfacePtr<IDocument> closing(&document);
  host::Service<CommandProcessor>().Forget(document);
  std::erase_if(documents_, [&](const auto& open) { return open.get() == &document; });
  // With A, B and C opened in that order and C active, closing C activates B, while closing A
  // leaves C active.
  if (active_ == &document) active_ = documents_.empty() ? nullptr : documents_.back().get();
}

}  // namespace headless
