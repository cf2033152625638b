#include "export/publication/html_pagination.h"

#include <algorithm>

#include "export/publication/xml_files.h"
#include "host/error_utils.h"
#include "shared/bundler_configuration.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

WideView SkipBlanks(WideView text) {
  return text.substr(std::min(text.find_first_not_of(u" \t"), text.size()));
}

/// The value of `key` in a list such as "a=1; b = 2"; empty when it has none.
WideString GetMetaParameter(WideView text, WideView key) {
  const std::size_t found = text.find(key);
  if (found == WideView::npos) return {};
  text = SkipBlanks(text.substr(found + key.size()));
  if (!text.starts_with(u'=')) return {};
  text = SkipBlanks(text.substr(1));
  return WideString(text.substr(0, text.find_first_of(u";, \t")));
}

/// HTML need not be XML, so the parser's complaint stays only when the user has asked for it.
std::optional<XMLNode> ParseHtmlQuietly(const LXFile& file) {
  const ErrorCode earlierError = ErrorUtils::TWGetGlobalErrorCode();
  auto root = ParseXmlFile(file);
  if (!BundlerConfigurationFile::Instance().ShowXHTMLParseErrors) {
    ErrorUtils::TWSetGlobalErrorCode(earlierError);
  }
  return root;
}

}  // namespace

std::optional<bool> IsPaginatedHtml(const LXFile& file) {
  const auto root = ParseHtmlQuietly(file);
  const XMLNode* head = root ? FindChildElement(*root, u"head") : nullptr;
  if (!head) return std::nullopt;
  for (const XMLNode* meta : FindChildElements(*head, u"meta")) {
    if (GetAttributeValue(*meta, u"name") != u"orvex-presentation") continue;
    const WideString content = GetAttributeValue(*meta, u"content").value_or(u"");
    const WideString value = GetMetaParameter(content, u"pagination");
    if (!value.empty()) return value == u"yes";
  }
  return std::nullopt;
}

}  // namespace brod
