#pragma once

#include <map>
#include <set>

#include "headless/document/document.h"
#include "headless/html/font_set.h"
#include "headless/html/nodes.h"
#include "headless/html/output_folders.h"

namespace headless {

/// Which file of an item is meant.
enum class ItemFile { kContent, kStroke, kWholeItem, kMedia };

/// What the pages of one export share.
struct HtmlArticle {
  Document& document;
  IQLMLoomExtensions& extensions;
  OutputFolders& folders;
  HtmlExportOptions options = {};

  /// The indexes of the pages that are written.
  std::set<int> pages = {};
  CHTMLNode styleSheet{};
  FontSet fonts = {};

  /// The addresses of the files that have been written. The appearances of a master's item have
  /// the same properties, and so share them.
  std::map<std::tuple<const Properties*, ItemFile, HtmlFolder>, WideString> addresses = {};

  /// Answers the address that `write` answered when this file was first asked for.
  template <class Write>
  const WideString& WriteOnce(const Node& item, ItemFile file, HtmlFolder folder, Write write) {
    const auto [entry, isNew] = addresses.try_emplace({item.properties, file, folder});
    if (isNew) entry->second = write();
    return entry->second;
  }
};

}  // namespace headless
