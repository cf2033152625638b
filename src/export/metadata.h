#pragma once

#include <functional>
#include <map>
#include <optional>

#include "host/wide_string.h"
#include "overlays/base_overlay.h"

namespace brod {

namespace metadata_key {

inline constexpr WideView kAuthor = u"author";
inline constexpr WideView kDescription = u"description";
inline constexpr WideView kTitle = u"title";
inline constexpr WideView kIntent = u"intent";
inline constexpr WideView kKicker = u"kicker";
inline constexpr WideView kSection = u"section";
inline constexpr WideView kTags = u"tags";
inline constexpr WideView kHasAudio = u"hasAudio";
inline constexpr WideView kHasVideo = u"hasVideo";
inline constexpr WideView kHasSlideshow = u"hasSlideshow";
inline constexpr WideView kIsAdvertisement = u"isAdvertisement";
inline constexpr WideView kHideFromTOC = u"hideFromTOC";
inline constexpr WideView kIsTrustedContent = u"isTrustedContent";

// No article document holds these; most describe a publication.
inline constexpr WideView kCategory = u"category";
inline constexpr WideView kDate = u"date";
inline constexpr WideView kLastUpdated = u"lastUpdated";
inline constexpr WideView kMagazineTitle = u"magazineTitle";
inline constexpr WideView kVellumNumber = u"vellumNumber";

}  // namespace metadata_key

/// What describes an article or a publication: texts under keys, which are compared exactly.
class Metadata {
 public:
  /// Nothing for an absent key.
  std::optional<WideString> GetValue(WideView key) const;
  /// Empty for an absent key.
  WideString GetText(WideView key) const { return GetValue(key).value_or(u""); }
  /// True for the value "true" alone.
  bool GetBoolean(WideView key) const;

  void SetValue(WideView key, WideView value);
  /// Stores "true" or "false".
  void SetBoolean(WideView key, bool flag);

  WideString GetAuthor() const { return GetText(metadata_key::kAuthor); }
  WideString GetDescription() const { return GetText(metadata_key::kDescription); }
  WideString GetIntent() const { return GetText(metadata_key::kIntent); }
  WideString GetKicker() const { return GetText(metadata_key::kKicker); }
  WideString GetSection() const { return GetText(metadata_key::kSection); }
  WideString GetTags() const { return GetText(metadata_key::kTags); }
  WideString GetTitle() const { return GetText(metadata_key::kTitle); }

  bool HasAudio() const { return GetBoolean(metadata_key::kHasAudio); }
  bool HasVideo() const { return GetBoolean(metadata_key::kHasVideo); }
  bool HasSlideshow() const { return GetBoolean(metadata_key::kHasSlideshow); }
  bool IsAdvertisement() const { return GetBoolean(metadata_key::kIsAdvertisement); }
  bool IsTrustedContent() const { return GetBoolean(metadata_key::kIsTrustedContent); }
  /// An advertisement is hidden unless "hideFromTOC" says otherwise.
  bool IsHiddenFromTOC() const;

  void SetAuthor(WideView text) { SetValue(metadata_key::kAuthor, text); }
  void SetDescription(WideView text) { SetValue(metadata_key::kDescription, text); }
  void SetTitle(WideView text) { SetValue(metadata_key::kTitle, text); }
  void SetIsTrustedContent(bool flag) { SetBoolean(metadata_key::kIsTrustedContent, flag); }

 private:
  std::map<WideString, WideString, std::less<>> values_;
};

/// Sets "hasAudio", "hasVideo" and "hasSlideshow" from the overlays, at any depth of containers.
/// A flag that is true already stays so.
void DeriveMediaFlags(Metadata& metadata, const OverlayList& overlays);

}  // namespace brod
