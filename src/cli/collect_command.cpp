/*
 * Opens the documents named on the command line, routes warnings to the console, and has the
 * collector copy everything into one folder. The session turns the collector's code and problem
 * into the exit status.
 */
#include "cli/collect_command.h"

#include <algorithm>

#include "headless/collect/collect.h"
#include "headless/files/standard_folders.h"
#include "headless/ui/alerts.h"

namespace cli {
namespace {

// The handler keeps a reference to `console`, which must therefore outlive the last warning.
void PutWarningsToUser(Console& console, bool alwaysGoOn) {
  host::Service<headless::Alerts>().SetUser([&console, alwaysGoOn](const auto& warning) {
    const std::string text = ToUtf8(warning.text);
    if (alwaysGoOn) console.Warning(text);
    return alwaysGoOn || console.AskToGoOn(text) ? AlertAnswer::kContinue : AlertAnswer::kCancel;
  });
}

}  // namespace

ExitStatus RunCollect(const CommandSession& session, const CollectFlags& flags) {
  std::vector<IDocument*> documents;
  for (const std::string& path : flags.documents) {
    IDocument* document = session.OpenDocument(headless::MakeAbsolute(path));
    if (!document) return ExitStatus::kFailed;
    // A document that is opened twice is collected once, at its first place in the order.
    if (std::ranges::count(documents, document) == 0) documents.push_back(document);
  }

  // Must come before the collecting, whose warnings go to this handler.
  PutWarningsToUser(session.console, flags.yes);
  const auto [code, problem] = headless::CollectDocuments(
      documents, {.folder = headless::MakeAbsolute(flags.folder).Canonical(),
                  .options = {.updateLinks = !flags.noRelink}});
  return session.Conclude(code, problem);
}

}  // namespace cli
