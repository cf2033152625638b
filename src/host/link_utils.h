#pragma once

#include "host/links.h"

/// Moves documents over to copies of their placed files.
class ILinkUtils : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40601};

  /// Whether the link leads to a file that is there, and that would serve as well anywhere else.
  virtual bool CanCopy(const LinkRef& link) const = 0;

  /// Copies each linked file once into `folder` or below it, with its name and its time, and points
  /// the links at the copies as undoable changes. Two files of one name get a copy each.
  virtual ErrorCode CopyAndRelink(const std::vector<LinkRef>& links, const LXFile& folder) = 0;
};

namespace host {

inline ILinkUtils& LinkUtils() { return Service<ILinkUtils>(); }

}  // namespace host
