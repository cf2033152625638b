#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "host/script_data.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// The version of a viewer app or of the package format. 0.0.0 stands for none.
struct VersionTriple {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;

  friend auto operator<=>(const VersionTriple&, const VersionTriple&) = default;
};

inline constexpr VersionTriple kOldestViewerVersion{20, 0, 0};
/// The first viewer that takes PDF images above 72 ppi.
inline constexpr VersionTriple kViewerVersion23{23, 0, 0};
/// The last viewer that shows both orientations of one article.
inline constexpr VersionTriple kNewestLegacyViewerVersion{32, 0, 0};
inline constexpr VersionTriple kFirstArticleViewerVersion{33, 0, 0};
inline constexpr VersionTriple kNewestViewerVersion{35, 0, 0};

inline constexpr VersionTriple kFormatVersion20{2, 0, 0};
inline constexpr VersionTriple kFormatVersion21{2, 1, 0};
inline constexpr VersionTriple kFormatVersion22{2, 2, 0};
inline constexpr VersionTriple kFormatVersion23{2, 3, 0};
inline constexpr VersionTriple kFormatVersion24{2, 4, 0};
inline constexpr VersionTriple kNewestLegacyFormatVersion = kFormatVersion24;
/// From here on a package has an index, an overlay document and a manifest.
inline constexpr VersionTriple kArticleFormatVersion{3, 0, 0};
inline constexpr VersionTriple kPlistFormatVersion{1, 3, 0};

/// Nothing for a viewer that is not known exactly, such as 32.1.0: `kUnknownViewerVersionErr`.
std::optional<VersionTriple> ViewerToFormatVersion(const VersionTriple& viewer);
bool IsKnownViewerVersion(const VersionTriple& viewer);

/// The first three numbers of "35.0.0"; 0.0.0 when there are not three.
VersionTriple ParseVersionTriple(WideView text);
WideString FormatVersionTriple(const VersionTriple& version);

/// The texts of the legacy viewers or of the article viewers, in ascending order.
ObjectPtr ListViewerVersions();
ObjectPtr ListArticleViewerVersions();
ScriptList ViewerVersionsScriptData();
ScriptList ArticleViewerVersionsScriptData();

}  // namespace brod
