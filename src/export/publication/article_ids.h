#pragma once

// An article's ID names it in links, in folder names and in a publication's lists. A viewer tells
// two IDs apart by neither their Unicode normalisation nor their letter case.

#include <map>
#include <optional>
#include <vector>

#include "host/wide_string.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// The text in composed Unicode (NFC). Nothing when ICU cannot compose it.
std::optional<WideString> NormalizeToNfc(WideView text);

/// What two IDs have in common when a viewer would take one for the other.
WideString ComparableArticleId(WideView id);

/// The names that "navto" links are given in a publication: for a name in a link, the job's
/// name map, and then the article's ID as that article stores it, which may be in another
/// normalisation than a link's composed text.
class LinkNames {
 public:
  // Implicit, so that a map alone serves.
  LinkNames(ObjectPtr contentStackIdMap = {}, const std::vector<WideString>& articleIds = {});
  LinkNames(std::nullptr_t) : LinkNames() {}

  /// The name that a link to `name`, in NFC, is to carry.
  WideString Target(const WideString& name) const;

 private:
  ObjectPtr contentStackIdMap_;
  /// By their composed form.
  std::map<WideString, WideString> articleIds_;
};

}  // namespace brod
