/*
 * Gathers what went wrong during an export and hands it to scripts as plain texts or as XML. The
 * session's warning codes are taken and cleared in one step, so the first caller gets them and a
 * second call finds none until new ones come up. The XML report adds what the export result
 * carries: its fonts, its unsupported overlays and its ready-made warnings. All four sources are
 * brought to one attribute form before any writing starts.
 */
#include "api/scripting/export_report.h"

#include "api/scripting/xml_result.h"
#include "host/error_utils.h"
#include "host/translation.h"
#include "html/item_questions.h"
#include "shared/error_codes.h"
#include "shared/export_result.h"
#include "shared/export_warnings.h"
#include "shared/word_table.h"
#include "shared/xml_element_scope.h"

namespace brod {
namespace {

using Result = ArticleExportResult;

constexpr Word<ErrorCode> kWarningKeys[] = {
    {u"kBrod_InvalidScrollContentImagePosition", kInvalidScrollContentPositionWarning},
    {u"kBrod_MatchingOverlaysIDWithDifferentDefinitionErr", kOverlayDefinitionsDifferWarning}};

constexpr Word<OverlayKind> kKindKeys[] = {
    {u"kImagePan", OverlayKind::kImagePan},
    {u"kPanorama", OverlayKind::kPanorama},
    {u"kScrollableContent", OverlayKind::kScrollableContent}};

// The codes are held in a local vector before the session's list is cleared, so clearing does not
// lose them. Calling this takes the warnings away from every later caller.
std::vector<ErrorCode> TakeExportWarnings() {
  std::vector<ErrorCode> warnings = GetExportWarnings();
  ClearExportWarnings();
  return warnings;
}

/// The text of a key of its own, or else the code's text.
WideString DescribeWarning(ErrorCode warning) {
  // An empty word means that the table has no entry for the code, and the general error text is
  // used instead.
  const WideView key = FindWord(kWarningKeys, warning);
  return key.empty() ? ErrorUtils::TWGetErrorString(warning) : host::Translate(key);
}

WideString DescribeOverlay(const Result::UnsupportedOverlay& overlay) {
  const WideView kind = FindWord(kKindKeys, overlay.kind);
  return host::Translate(u"kBrod_UnsupportedOverlayErrorString",
                         {IntegerText(overlay.pageNumber), DescribeLayout(overlay.layoutName),
                          host::Translate(kind.empty() ? u"kUnknownOverlayType" : kind)});
}

// Only `code` is written every time. A cause of 0 stands for no cause, and it and empty texts
// leave their attribute out rather than writing it blank.
XMLAttributes WarningAttributes(ErrorCode code, WideView description, std::int64_t cause = 0,
                                WideView data = {}) {
  XMLAttributes attributes{{u"code", IntegerText(static_cast<std::int32_t>(code))}};
  if (cause != 0) attributes.emplace_back(u"cause", IntegerText(cause));
  AddUnlessEmpty(attributes, u"data", data);
  AddUnlessEmpty(attributes, u"translatedDesc", description);
  return attributes;
}

XMLAttributes FontWarningAttributes(ErrorCode code, const Result::Font& font, std::int64_t cause) {
  return WarningAttributes(code, DescribeWarning(code), cause, font.name);
}

// A font yields one warning at most, and the order of the tests decides which. A font that is both
// missing and restricted, with a cause of 5, is reported as missing only, without its cause.
std::optional<XMLAttributes> FontWarning(const Result::Font& font) {
  if (font.missing) return FontWarningAttributes(kFontMissingWarning, font, 0);
  if (font.restricted) return FontWarningAttributes(kFontRestrictedWarning, font, 0);
  if (font.cause != 0) return FontWarningAttributes(kFontNotEmbeddedWarning, font, font.cause);
  return std::nullopt;
}

// The order of the report is fixed here: session codes, fonts, unsupported overlays, then the
// result's own warnings. `result` stays unchanged, but the session's list is empty afterwards.
std::vector<XMLAttributes> ListWarnings(const Result& result) {
  std::vector<XMLAttributes> warnings;
  for (const ErrorCode code : TakeExportWarnings()) {
    warnings.push_back(WarningAttributes(code, DescribeWarning(code)));
  }
  for (const Result::Font& font : result.Fonts) {
    if (auto warning = FontWarning(font)) warnings.push_back(std::move(*warning));
  }
  for (const Result::UnsupportedOverlay& overlay : result.UnsupportedOverlays) {
    warnings.push_back(WarningAttributes(kUnsupportedHtmlOverlayWarning, DescribeOverlay(overlay)));
  }
  for (const auto& [code, description, cause, data] : result.Warnings) {
    warnings.push_back(WarningAttributes(code, description, cause, data));
  }
  return warnings;
}

}  // namespace

std::vector<WideString> TakeExportWarningTexts() {
  std::vector<WideString> texts;
  for (const ErrorCode warning : TakeExportWarnings()) {
    // A warning without a text is dropped, so there can be fewer texts than there were codes.
    if (WideString text = DescribeWarning(warning); !text.empty()) texts.push_back(text);
  }
  return texts;
}

ScriptList CollectExportWarnings() {
  ScriptList texts;
  for (WideString& text : TakeExportWarningTexts()) texts.push_back({std::move(text)});
  return texts;
}

std::optional<WideString> FormatExportResults(const ArticleExportResult& result) {
  // Collected before the writer exists, so the session's warnings are used up even when writing
  // then fails and nothing is returned.
  const std::vector<XMLAttributes> warnings = ListWarnings(result);
  return WriteXmlText([&](IXMLOutStream& writer) {
    const XmlElementScope root(writer, u"results");
    // Without warnings the root stands alone; no empty `warnings` element is written.
    if (warnings.empty()) return;
    const XmlElementScope list(writer, u"warnings");
    for (const XMLAttributes& warning : warnings) writer.WriteEmptyElement(u"warning", warning);
  });
}

}  // namespace brod
