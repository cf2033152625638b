#pragma once

#include <functional>
#include <vector>

#include "export/publication/binding_direction.h"
#include "host/error_code.h"
#include "host/lx_file.h"
#include "shared/typed_dictionary.h"
#include "shared/versions.h"

namespace brod {

class Metadata;

enum class OrientationCode : std::uint32_t {
  kPortrait = 0,
  kLandscape = 1,
  kBoth = 2,
  /// An article's has not been read yet; a job's is left to its articles.
  kOpen = 3,
};

/// "portrait", "landscape", or "always" for the other two.
WideView OrientationWord(OrientationCode orientation);

/// A screen size.
struct TargetDimension {
  std::uint32_t wide = 0;
  std::uint32_t narrow = 0;

  /// With the larger number as the wide side.
  TargetDimension Ordered() const;

  friend bool operator==(const TargetDimension&, const TargetDimension&) = default;
};

using TargetDimensions = std::vector<TargetDimension>;

/// An article package, and what `ReadArticleInfo` found in it.
struct VellumJobArticle {
  LXFile packageFile;
  WideString contentStackID;
  OrientationCode orientation = OrientationCode::kOpen;
  TargetDimensions targetDimensions;
  VersionTriple formatVersion;
  VersionTriple targetViewerVersion;
};

struct VellumJobSettings {
  OrientationCode orientation = OrientationCode::kBoth;
  BindingDirection bindingDirection = BindingDirection::kLeft;
  /// Under the name that "navto" links use for an article, the name that they are to use instead.
  ObjectPtr contentStackIdMap;
  /// Empty stands for all that the articles have in common.
  TargetDimensions targetDimensions;
};

/// What a publication is made of. It may be built any number of times, in any form.
struct VellumJob {
  /// Not owned.
  Metadata* metadata = nullptr;
  VellumJobSettings settings;
  /// In reading order. The first one gives the covers.
  std::vector<VellumJobArticle> articles;
  std::vector<LXFile> extraFolders;
};

/// `kArticleNotFoundErr` unless the file exists. It is not opened before a build.
ErrorCode AppendVellumJobArticle(VellumJob& job, const LXFile& packageFile);

/// `kFolderNotFoundErr` or `kNotAFolderErr` unless it is a folder.
ErrorCode AppendVellumJobFolder(VellumJob& job, const LXFile& folder);

/// Appends what `exportArticle` writes into a new temporary file. On success that file stays, also
/// when the job is gone.
ErrorCode ExportArticleIntoVellumJob(VellumJob& job,
                                     const std::function<ErrorCode(const LXFile&)>& exportArticle);

}  // namespace brod
