#include "cli/command_session.h"

#include <fmt/core.h>
#include <malloc.h>

#include <new>

#include "cli/interruption.h"
#include "headless/graphics/image_export.h"
#include "headless/session/application.h"
#include "headless/session/plug_in_module.h"
#include "headless/session/texts.h"
#include "headless/text/font_files.h"
#include "headless/ui/alerts.h"
#include "host/error_utils.h"

namespace cli {
namespace {

constexpr WideView kModuleName = u"Broadsheet.so";

void ConnectToUser(Console& console) {
  auto& progress = host::Service<headless::ProgressManager>();
  progress.SetDisplay([&console](const auto& status) { console.ShowProgress(status); });
  progress.SetCancelButton(WasInterrupted);
  host::Service<headless::Alerts>().SetNoticeDisplay(
      [&console](WideView text) { console.Warning(ToUtf8(text)); });
}

/// Catching is what unwinds the stack, and so removes the temporary files.
ExitStatus RunGuarded(const Command& command, const CommandSession& session) {
  try {
    return command(session);
  } catch (const std::bad_alloc&) {
    return session.Conclude(kOutOfMemory);
  } catch (const std::exception& error) {
    return session.Conclude(kFailure, FromUtf8(error.what()));
  }
}

}  // namespace

IDocument* CommandSession::OpenDocument(const LXFile& file) const {
  const OpenedDocument opened = host::Documents().Open(file);
  for (const std::string& warning : opened.warnings) console.Warning(warning);
  if (!opened.document) {
    console.Error(host::Service<headless::ErrorState>().WithSystemReason(opened.problem), kFailure);
  }
  return opened.document;
}

ExitStatus CommandSession::Conclude(ErrorCode failure, WideView given) const {
  auto& errors = host::Service<headless::ErrorState>();
  // The host's own refusal says more than the step that it stopped.
  const ErrorCode code = errors.ReportedCode(failure);
  const WideView text = code == failure ? given : WideView();
  if (code == kSuccess) return ExitStatus::kDone;
  if (code == kCancel) {
    // Whoever cancelled knows it; the host has no text for a cancel.
    console.Say(fmt::format("The {} was cancelled.", work));
    return ExitStatus::kCancelled;
  }
  WideString line = text.empty() ? ErrorUtils::TWGetErrorString(code) : WideString(text);
  if (line.empty()) line = ErrorUtils::TWGetErrorString(kFailure);
  console.Error(errors.WithSystemReason(ToUtf8(line)), code);
  return ExitStatus::kFailed;
}

LXFile ModuleFile() { return headless::ExecutableFolder() / kModuleName; }

ExitStatus RunInSession(const CommonFlags& flags, std::string_view work, const Command& command) {
  CatchInterruptions();
  // Workers free the large buffers of the pages that they encode. In an arena of their own each,
  // glibc would keep them from the rest of the run, and an export's memory would grow with its
  // pages. Pictures, and the files that workers write, go back to the system once freed: in the
  // heap, the holes that they leave outlast them.
  constexpr int kLargestHeapBlock = 4 << 20;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  // It reads for some milliseconds, which the plug-in's loading and the document's reading hide.
  headless::StartFontLibrary();
  Console console(flags.quiet);
  const headless::PlugInModule module(ModuleFile());
  if (!module.PlugIn()) {
    console.Error("the plug-in cannot be loaded: " + module.Problem(), kFailure);
    return ExitStatus::kFailed;
  }

  auto folders = headless::StandardFolders::FromEnvironment();
  if (!flags.appFolder.empty()) folders.application = headless::MakeAbsolute(flags.appFolder);
  headless::Application application(folders);
  host::Service<headless::ImageExport>().SetWorkers(
      flags.jobs.value_or(headless::DefaultWorkerCount()));
  ConnectToUser(console);

  const CommandSession session{console, *module.PlugIn(), work};
  if (const ErrorCode code = application.LoadPlugIn(*module.PlugIn()); code != kSuccess) {
    return session.Conclude(code, u"the plug-in cannot be started");
  }
  host::Service<headless::ErrorState>().ForgetSystemReason();
  return RunGuarded(command, session);
}

}  // namespace cli
