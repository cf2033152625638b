#include "headless/document/link_utils.h"

#include <map>

#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/progress.h"

namespace headless {

bool LinkUtils::CanCopy(const LinkRef& link) const {
  const LXFile file = host::Links().GetFile(link);
  // Web content and SWF files may name other files that lie beside them.
  const bool needsNeighbours = host::Hierarchy().GetKind(link.item) == ItemKind::kHtml ||
                               EqualsIgnoringCase(file.Extension(), u"swf");
  return file.IsFile() && !needsNeighbours;
}

ErrorCode LinkUtils::CopyAndRelink(const std::vector<LinkRef>& links, const LXFile& folder) {
  std::map<LXFile, LXFile> copies;
  for (const LinkRef& link : links) {
    const LXFile file = host::Links().GetFile(link);
    LXFile& copy = copies[file];
    if (!copy.HasPath()) {
      BROD_TRY(host::CheckCancelled());
      // In a folder of its own, no copy meets another of its name.
      copy = folder / IntegerText(std::ssize(copies)) / file.Name();
      if (!host::Files().CreateFolder(copy.Parent()) || !host::Files().Copy(file, copy)) {
        return kFailure;
      }
    }
    BROD_TRY(host::Links().Relink(link, copy));
  }
  return kSuccess;
}

}  // namespace headless
