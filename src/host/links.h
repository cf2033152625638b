#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/error_code.h"
#include "host/session.h"
#include "host/stream.h"
#include "host/uid.h"

enum class LinkRole {
  /// The file of an image, movie or sound, or the package of an HTML item.
  kContent,
  /// The picture that stands for a movie or sound on the page.
  kPoster,
};

/// Names the link from a page item to a placed file. `{item}` is the link to its content.
struct LinkRef {
  UIDRef item;
  LinkRole role = LinkRole::kContent;

  friend auto operator<=>(const LinkRef&, const LinkRef&) = default;
};

enum class LinkState {
  /// The item has no such link.
  kNone,
  kMissing,
  /// It leads to something other than the disk, such as a media store.
  kElsewhere,
  kAvailable,
};

/// Where a link leads.
struct MediaLocation {
  enum class Kind { kFile, kUri };

  Kind kind = Kind::kFile;
  /// The file's full path, or the URI.
  WideString text;
};

/// The files that are placed in documents.
class ILinks : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x14017};

  /// Every link of the document, in every state. That of a master's item is listed once.
  virtual std::vector<LinkRef> GetLinks(const IDocument& document) const = 0;

  virtual LinkState GetState(const LinkRef& link) const = 0;
  /// Nothing when the item has no such link.
  virtual std::optional<MediaLocation> GetLocation(const LinkRef& link) const = 0;
  /// The linked file, which may be missing. Without a path when the link leads to no file.
  virtual LXFile GetFile(const LinkRef& link) const = 0;
  /// Null unless the linked file can be read.
  virtual std::unique_ptr<ITWStream> OpenRead(const LinkRef& link) const = 0;

  /// Points an existing link at `file`, as an undoable change. A relative path stays relative.
  virtual ErrorCode Relink(const LinkRef& link, const LXFile& file) = 0;

  /// What `path` means in `document`: a relative one starts at the document's folder.
  virtual LXFile ResolvePath(const IDocument& document, const LXFile& path) const = 0;
};

namespace host {

inline ILinks& Links() { return Service<ILinks>(); }

}  // namespace host
