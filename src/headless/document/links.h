/*
 * Declares the service that lists a document's links, resolves them to files and repoints them.
 */
#pragma once

#include "host/links.h"

namespace headless {

class Links final : public CTWUnknown<ILinks> {
 public:
  using CTWUnknown::CTWUnknown;

  std::vector<LinkRef> GetLinks(const IDocument& document) const override;
  // Looks at the disk on every call for a link that leads to a file, so the answer can change
  // between calls.
  LinkState GetState(const LinkRef& link) const override;
  std::optional<MediaLocation> GetLocation(const LinkRef& link) const override;
  LXFile GetFile(const LinkRef& link) const override;
  std::unique_ptr<ITWStream> OpenRead(const LinkRef& link) const override;
  ErrorCode Relink(const LinkRef& link, const LXFile& file) override;
  LXFile ResolvePath(const IDocument& document, const LXFile& path) const override;
};

}  // namespace headless
