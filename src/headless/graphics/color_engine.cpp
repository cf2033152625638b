/*
 * Answers requests for profiles and colour conversions. A named profile is looked for in the data
 * folders of the user and then of the system, and each answer is kept in the engine. Conversions
 * hold no state: each call builds a converter through `NewColorConverter`, and single colours take
 * the same 8-bit way as whole runs.
 */
#include "headless/graphics/color_engine.h"

#include <cstdlib>

#include "headless/graphics/color_converter.h"
#include "headless/graphics/color_profile.h"
#include "headless/graphics/samples.h"
#include "host/error_utils.h"
#include "host/file_system.h"

namespace headless {
namespace {

constexpr std::size_t kMaxProfileSize = std::size_t{16} << 20;

// A variable that is set but empty counts as not set.
WideString EnvironmentOr(const char* variable, WideString fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? FromUtf8(value) : std::move(fallback);
}

std::vector<LXFile> ProfileFolders() {
  const WideString own =
      EnvironmentOr("XDG_DATA_HOME", EnvironmentOr("HOME", {}) + u"/.local/share");
  const WideString shared = EnvironmentOr("XDG_DATA_DIRS", u"/usr/local/share:/usr/share");
  // The order decides between profiles of the same name, as the search stops at the first match.
  // The user's folder therefore comes first, and shared folders follow in the order the variable
  // lists them.
  std::vector<LXFile> folders = {LXFile(own) / u"icc"};
  for (const WideString& data : Split(shared, u':')) folders.push_back(LXFile(data) / u"color/icc");
  return folders;
}

ColorProfilePtr SearchProfile(std::string_view description) {
  // A profile that cannot be read is one that the machine does not have.
  const ErrorUtils::QuestionScope question;
  for (const LXFile& folder : ProfileFolders()) {
    // A folder that cannot be listed counts as empty, so the search goes on with the next.
    for (const LXFile& file : host::ListRecursively(folder).value_or(std::vector<LXFile>{})) {
      const WideString extension = ToLower(file.Extension());
      if (extension != u"icc" && extension != u"icm") continue;
      const auto profile = ColorProfile::Parse(host::ReadFile(file, kMaxProfileSize).value_or(""));
      // `Parse` accepts grey profiles too, so the family is checked here. The description has to
      // match to the letter, case included.
      if (profile && profile->GetFamily() == ColorFamily::kRgb &&
          profile->Description() == description) {
        return profile;
      }
    }
  }
  return nullptr;
}

}  // namespace

ColorProfilePtr ColorEngine::GetSrgbProfile() {
  // Made on first use; later calls share the same object.
  if (!srgb_) srgb_ = ColorProfile::Srgb();
  return srgb_;
}

ColorProfilePtr ColorEngine::FindProfile(std::string_view description) {
  const auto [entry, isNew] = found_.try_emplace(std::string(description));
  // A name not seen before has just been entered with null, and the search fills it in. Since
  // failures stay too, a profile installed later is not noticed by this engine.
  if (isNew) entry->second = SearchProfile(description);
  return entry->second;
}

std::vector<std::uint8_t> ColorEngine::ConvertColors(std::span<const std::uint8_t> colors,
                                                     const PlexoColorSpace& from,
                                                     const PlexoColorSpace& to) {
  // The converter is made anew on each call, so many colours are better passed together than one
  // by one.
  return NewColorConverter(from, to)({colors.begin(), colors.end()});
}

std::vector<float> ColorEngine::ConvertOneColor(std::span<const float> color,
                                                const PlexoColorSpace& from,
                                                const PlexoColorSpace& to) {
  std::vector<std::uint8_t> samples;
  // The colour goes through bytes, so each result is a multiple of 1/255, even when the two spaces
  // are the same.
  for (const float component : color) samples.push_back(ToSample(component));
  std::vector<float> result;
  for (const std::uint8_t sample : ConvertColors(samples, from, to)) {
    result.push_back(static_cast<float>(sample) / kFullSample);
  }
  return result;
}

}  // namespace headless
