/*
 * Carries out an export by answering the Export dialog from the command's flags. RunExport refuses
 * an output that is the input before it opens the document, and installs the dialog's user before
 * the export starts, since the export asks it for the choices. The outcome comes from the first
 * error alert, or from the export's own code when there was none, and goes through the session's
 * Conclude.
 */
#include "cli/export_command.h"

#include <algorithm>

#include "headless/files/standard_folders.h"
#include "headless/ui/alerts.h"
#include "headless/ui/dialog_manager.h"
#include "headless/ui/file_export.h"
#include "host/error_utils.h"

namespace cli {
namespace {

constexpr WideView kArticleExtension = u"article";

void FillInFields(ArticleExportChoices& fields, const ExportFlags& flags) {
  fields.AssetFormat = flags.format.value_or(fields.AssetFormat);
  fields.JPEGQuality = flags.quality.value_or(fields.JPEGQuality);
  fields.SmoothScrolling = flags.smoothScrolling.value_or(fields.SmoothScrolling);
  fields.IsFlattened = flags.flatten.value_or(fields.IsFlattened);
  if (flags.layout) fields.Layout = FromUtf8(*flags.layout);
  // Both sides are written together: "768x0" also puts 0 over a stored height.
  if (flags.size) {
    fields.Width = flags.size->width;
    fields.Height = flags.size->height;
  }
}

}  // namespace

std::optional<ArticleSize> ParseArticleSize(std::string_view text) {
  const std::vector<WideString> sides = Split(ToLower(FromUtf8(text)), u'x');
  // "1024" has one side and "1x2x3" has three; both are refused. Lower case comes first, so
  // "768X1024" is read too.
  if (sides.size() != 2) return std::nullopt;
  // Only digits: no sign, so that "-0" is refused like any other negative side.
  for (const WideString& side : sides) {
    // The check for an empty side is needed, since all_of holds for an empty range: "x1024" would
    // pass.
    if (side.empty() ||
        !std::ranges::all_of(side, [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      return std::nullopt;
  }
  // Digits alone may still be no integer that ParseInteger can give. Such a side becomes -1, which
  // the next check refuses.
  const ArticleSize size{ParseInteger(sides[0]).value_or(-1), ParseInteger(sides[1]).value_or(-1)};
  if (size.width < 0 || size.height < 0) return std::nullopt;
  return size;
}

ExitStatus RunExport(const CommandSession& session, const ExportFlags& flags) {
  const LXFile input = headless::MakeAbsolute(flags.document);
  const LXFile output = headless::MakeAbsolute(flags.output);
  if (output.IsSameAs(input)) {
    // As every other refusal of an output names the input that it would replace. The command's
    // own arguments say it, and so it is wrong usage.
    session.console.Error(
        input.Native() + ": " + ToUtf8(ErrorUtils::TWGetErrorString(kOutputIsInput)),
        kOutputIsInput);
    return ExitStatus::kUsage;
  }
  IDocument* document = session.OpenDocument(input);
  if (!document) return ExitStatus::kFailed;

  // The service keeps this callback, so it holds a copy of the flags and not a reference to the
  // caller's.
  host::Service<headless::DialogManager>().SetUser([flags](ArticleExportChoices& fields) {
    FillInFields(fields, flags);
    return DialogAnswer::kOK;
  });
  const ErrorCode code =
      headless::ExportToFile(document, output, kArticleExtension, UserInterfaceMode::kFull);

  // An alert decides the outcome even when the export itself answered kSuccess. Only the first is
  // reported, as Conclude writes a single line.
  const auto& alerts = host::Service<headless::Alerts>().Errors();
  return alerts.empty() ? session.Conclude(code)
                        : session.Conclude(alerts.front().code, alerts.front().text);
}

}  // namespace cli
