#include "shared/configuration_file.h"

#include "host/error_utils.h"
#include "host/file_system.h"
#include "shared/export_options.h"

namespace brod {
namespace {

constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

struct ConfigLine {
  WideString key;
  WideString value;
};

/// Takes the next setting off `text`. Nothing at its end, and at a key whose colon has no value.
std::optional<ConfigLine> ParseConfigLine(WideView& text) {
  for (;;) {
    const std::size_t start = text.find_first_not_of(u" \t\r\n");
    if (start == WideView::npos) return std::nullopt;
    const WideView line = text.substr(start, text.find_first_of(u"\r\n", start) - start);
    text.remove_prefix(start + line.size());
    if (line.starts_with(u'#')) continue;

    const std::size_t colon = line.find(u':');
    ConfigLine setting{.key = StripWhiteSpace(line.substr(0, colon))};
    if (colon != WideView::npos) setting.value = StripWhiteSpace(line.substr(colon + 1));
    const bool isWholeLineWithoutColon = colon == WideView::npos && !text.empty();
    if (setting.value.empty() && !isWholeLineWithoutColon) return std::nullopt;
    return setting;
  }
}

}  // namespace

ConfigurationFile::ConfigurationFile(const LXFile& file) {
  const ErrorUtils::QuestionScope question;
  const auto bytes = host::ReadFile(file, kMaxFileSize);
  if (!bytes) return;
  WideString text;
  for (const char byte : *bytes) text += static_cast<unsigned char>(byte);

  WideView rest = text;
  while (auto line = ParseConfigLine(rest)) values_.emplace(ToLower(line->key), line->value);
  loaded_ = true;
}

ConfigurationFile ConfigurationFile::InAppFolder(WideView name) {
  return ConfigurationFile(host::Files().GetAppFolder() / name);
}

std::optional<WideString> ConfigurationFile::GetString(WideView key) const {
  const auto found = values_.find(ToLower(key));
  return found == values_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<bool> ConfigurationFile::GetBool(WideView key) const {
  const WideString value = ToLower(GetString(key).value_or(u""));
  if (value != u"true" && value != u"false") return std::nullopt;
  return value == u"true";
}

std::optional<double> ConfigurationFile::GetDouble(WideView key) const {
  return ParseLeadingReal(GetString(key).value_or(u""));
}

LXFile UserSettingsFile(WideView name) {
  const LXFile folder = host::Files().GetAppRoamingDataFolder();
  return folder.HasPath() ? folder / u"OrvexQLMSettings" / name : LXFile();
}

ConfigurationFile LoadVellumGenerationSettings() {
  return ConfigurationFile(UserSettingsFile(u"VellumGenerationSettings.config"));
}

ConfigurationFile LoadRasterizerSettings() {
  return ConfigurationFile::InAppFolder(u"DocumentRasterizer.config");
}

std::uint32_t GetConfiguredImageResolution() {
  const auto text = LoadRasterizerSettings().GetString(u"ImageResolution");
  const std::int32_t resolution = ParseLeadingInteger(text.value_or(u"")).value_or(0);
  return resolution > 0 ? static_cast<std::uint32_t>(resolution) : kScreenResolution;
}

}  // namespace brod
