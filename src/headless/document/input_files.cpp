/*
 * Gathers the files that the session depends on from the file system's record, the running
 * scripts, the process and the open documents with their links. Work marks are passed on to the
 * same record.
 */
#include "headless/document/input_files.h"

#include "headless/files/file_system.h"
#include "headless/files/process_holds.h"
#include "host/document.h"
#include "host/links.h"

namespace headless {

// A file known from several sources appears several times.
std::vector<LXFile> InputFiles::GetSessionInputs() const {
  std::vector<LXFile> inputs = host::Service<FileSystem>().Record().Inputs();
  inputs.insert(inputs.end(), scripts_.begin(), scripts_.end());
  for (LXFile& file : ProcessHolds::MappedOrRead()) inputs.push_back(std::move(file));
  for (const IDocument* document : host::Documents().GetDocuments()) {
    // A new document has no path, yet its links still count.
    if (document->GetFile().HasPath()) inputs.push_back(document->GetFile());
    for (const LinkRef& link : host::Links().GetLinks(*document)) {
      if (LXFile file = host::Links().GetFile(link); file.HasPath()) {
        inputs.push_back(std::move(file));
      }
    }
  }
  return inputs;
}

void InputFiles::BeginWork() { host::Service<FileSystem>().Record().BeginWork(); }

void InputFiles::EndWork() { host::Service<FileSystem>().Record().EndWork(); }

InputFiles::RunningScript::RunningScript(const LXFile& script) {
  host::Service<InputFiles>().scripts_.push_back(script);
}

// Removes the last entry, whichever it is, so running scripts must end in the reverse order of
// their start.
InputFiles::RunningScript::~RunningScript() { host::Service<InputFiles>().scripts_.pop_back(); }

}  // namespace headless
