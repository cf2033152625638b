/*
 * Brings article IDs to common forms, both to find duplicates and to match the name in a link to
 * an ID as its article stores it.
 */
#include "export/publication/article_ids.h"

#include <unicode/normalizer2.h>

namespace brod {

std::optional<WideString> NormalizeToNfc(WideView text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::nullopt;
  const icu::UnicodeString composed =
      nfc->normalize({text.data(), static_cast<std::int32_t>(text.size())}, status);
  if (U_FAILURE(status)) return std::nullopt;
  return WideString(composed.getBuffer(), composed.length());
}

WideString ComparableArticleId(WideView id) {
  return ToLower(NormalizeToNfc(id).value_or(WideString(id)));
}

LinkNames::LinkNames(ObjectPtr contentStackIdMap, const std::vector<WideString>& articleIds)
    : contentStackIdMap_(std::move(contentStackIdMap)) {
  for (const WideString& id : articleIds) {
    // Of two IDs with the same composed form, `emplace` keeps the first.
    articleIds_.emplace(NormalizeToNfc(id).value_or(id), id);
  }
}

WideString LinkNames::Target(const WideString& name) const {
  // An empty entry in the name map counts as none.
  const WideString mapped = GetDictString(contentStackIdMap_, name).value_or(u"");
  const WideString& target = mapped.empty() ? name : mapped;
  // The lookup uses the composed form but answers the stored one: a link with a single "é" finds
  // an ID stored as "e" and a combining accent. Letter case still counts here, unlike in
  // `ComparableArticleId`.
  const auto stored = articleIds_.find(NormalizeToNfc(target).value_or(target));
  return stored == articleIds_.end() ? target : stored->second;
}

}  // namespace brod
