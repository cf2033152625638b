/*
 * Rewrites the paths in a document's hyperlinks and actions, wherever its property store holds
 * them. The paths are gathered as pointers into the model, and each new value goes through
 * `Change`, which makes it undoable.
 */
#include "headless/collect/document_references.h"

#include "headless/document/command_processor.h"
#include "headless/document/document.h"

namespace headless {
namespace {

// The pointers hold only as long as the actions and runs they lead into are neither added to nor
// removed.
std::vector<WideString*> FindReferences(Properties& properties) {
  std::vector<WideString*> paths;
  const auto addLink = [&](std::optional<Hyperlink>& link) {
    if (link) paths.push_back(&link->document);
  };
  const auto addActions = [&](std::vector<Action>& actions) {
    for (Action& action : actions) paths.push_back(&action.file);
  };

  addLink(properties.link);
  if (auto* page = std::get_if<Page>(&properties.content)) addActions(page->actions);
  if (auto* button = std::get_if<Button>(&properties.content)) addActions(button->actions);
  if (auto* text = std::get_if<Text>(&properties.content)) {
    for (TextRun& run : text->runs) addLink(run.link);
  }
  return paths;
}

WideString PathFromPackage(const LXFile& file, const std::vector<IDocument*>& neighbours) {
  for (const IDocument* neighbour : neighbours) {
    if (neighbour->GetFile().IsSameAs(file)) return neighbour->GetName();
  }
  return file.Path();
}

}  // namespace

void RedirectDocumentReferences(IDocument& document, const std::vector<IDocument*>& neighbours) {
  const Document& own = Document::Of(document);
  for (Properties& properties : own.GetModel().propertyStore) {
    for (WideString* path : FindReferences(properties)) {
      // An empty path stays empty, since in a hyperlink it means the link's own document. The old
      // path is resolved before it is overwritten.
      if (!path->empty()) Change(document, *path, PathFromPackage(own.Resolve(*path), neighbours));
    }
  }
}

}  // namespace headless
