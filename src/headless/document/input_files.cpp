#include "headless/document/input_files.h"

#include "host/document.h"
#include "host/links.h"

namespace headless {

std::vector<LXFile> InputFiles::GetSessionInputs() const {
  std::vector<LXFile> inputs = scripts_;
  for (const IDocument* document : host::Documents().GetDocuments()) {
    if (document->GetFile().HasPath()) inputs.push_back(document->GetFile());
    for (const LinkRef& link : host::Links().GetLinks(*document)) {
      if (LXFile file = host::Links().GetFile(link); file.HasPath()) {
        inputs.push_back(std::move(file));
      }
    }
  }
  return inputs;
}

InputFiles::RunningScript::RunningScript(const LXFile& script) {
  host::Service<InputFiles>().scripts_.push_back(script);
}

InputFiles::RunningScript::~RunningScript() { host::Service<InputFiles>().scripts_.pop_back(); }

}  // namespace headless
