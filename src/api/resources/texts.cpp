#include "api/resources/resources.h"

namespace brod {

std::span<const TextResource> TextTable() {
  static constexpr TextResource kTexts[] = {
      {u"kArticleForgeExportFormatName", u"QLM Article"},
      {u"kBrodProgress_AddingFileToPackage", u"Adding ^1 to the package"},
      {u"kBrodProgress_ExportingVellum", u"Exporting the article"},
      {u"kScrollableContentLayer", u"Scrollable Content"},
  };
  return kTexts;
}

}  // namespace brod
