#pragma once

// Packaging gathers a document, or the documents of a book, and the files that they use in one
// folder. A plug-in takes its own files along by responding to the signals below.

#include "host/lx_file.h"
#include "host/signals.h"
#include "host/temporary_files.h"

/// Sent for each document before the host writes anything of it; a failure stops the packaging.
/// What a responder changes in the document goes into the packaged copy alone.
inline constexpr ServiceID kBeforePackageDocumentSignal{0x13A01};
inline constexpr ServiceID kBeforePackageBookSignal{0x13A0B};
/// Sent once, however the packaging has ended. The global error code says how.
inline constexpr ServiceID kAfterPackageDocumentSignal{0x13A02};
inline constexpr ServiceID kAfterPackageBookSignal{0x13A04};

struct PackageOptions {
  bool copyLinkedFiles = true;
  /// Whether the packaged documents are to use the copies.
  bool updateLinks = true;
  /// Without it, only the items that `IPackageUtils` accepts take part.
  bool includeAllItems = true;
};

/// The details of all four signals.
struct PackageDetails {
  /// It need not exist yet.
  LXFile folder;
  PackageOptions options = {};
  /// Where a responder may add drafts of its own, whole by the time it answers, that take their
  /// places together with the documents' copies, before the documents. Null where the host has no
  /// such commit; then a responder puts its drafts in place itself when the packaging has ended.
  std::vector<DraftPlacement>* placements = nullptr;
};

class IPackageUtils : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x13A12};

  /// Whether the files of a page item belong in a package that is made with `options`.
  virtual bool TakesPart(UIDRef item, const PackageOptions& options) const = 0;
};

namespace host {

inline const IPackageUtils& PackageUtils() { return Service<IPackageUtils>(); }

}  // namespace host
