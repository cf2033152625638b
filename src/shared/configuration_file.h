#pragma once

#include <map>
#include <optional>

#include "host/lx_file.h"

namespace brod {

/// A small, optional file of "key: value" lines; docs/configuration.md has the syntax. A file that
/// cannot be read is no error: it has no keys. Letter case does not matter in a key.
class ConfigurationFile {
 public:
  explicit ConfigurationFile(const LXFile& file);
  static ConfigurationFile InAppFolder(WideView name);

  bool IsLoaded() const { return loaded_; }

  std::optional<WideString> GetString(WideView key) const;
  /// Nothing unless the value is "true" or "false".
  std::optional<bool> GetBool(WideView key) const;
  std::optional<double> GetDouble(WideView key) const;

 private:
  bool loaded_ = false;
  std::map<WideString, WideString> values_;
};

/// The file of that name in the user's settings folder; without a path when there is no such
/// folder.
LXFile UserSettingsFile(WideView name);

/// The user's "VellumGenerationSettings.config".
ConfigurationFile LoadVellumGenerationSettings();
/// The application's "DocumentRasterizer.config".
ConfigurationFile LoadRasterizerSettings();
/// Its "ImageResolution" in pixels per inch, or 72.
std::uint32_t GetConfiguredImageResolution();

}  // namespace brod
