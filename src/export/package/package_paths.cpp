/*
 * Works out the place of each file in a package from its place on disk. Page files and ordinary
 * overlay files get a sanitized path, while a web view's files are placed relative to its start
 * page, so that the links between them still work. Duplicate paths are not looked for here;
 * PackagerOutput::AddFile does that when it stores the files.
 */
#include "export/package/package_paths.h"

#include <algorithm>

#include "shared/file_names.h"

namespace brod {
namespace {

constexpr WideView kStackResourcesPrefix = u"StackResources/";

/// The file's name with that of its folder, if it has one.
WideString FlatPath(const LXFile& file) {
  const LXFile folder = file.Parent();
  return folder.Exists() ? (LXFile(folder.Name()) / file.Name()).Path() : file.Name();
}

WideString NestedPath(const LXFile& file) {
  const std::vector<WideString> names = file.Components();
  constexpr std::ptrdiff_t kFlatLength = 2;
  const auto top = std::ranges::find(names, kOverlayResourcesFolder);
  // The count includes the folder itself: OverlayResources/site/pages/a.html has four names left
  // and gives "site/pages/a.html". A file directly in that folder has two and takes the flat path.
  // So does one without such a folder, where top is the end and top + 1 would be invalid.
  return names.end() - top > kFlatLength ? Join({top + 1, names.end()}, u"/") : FlatPath(file);
}

}  // namespace

WideString StackResourcePath(const ArticleExportContext& context, const LXFile& source,
                             const KPath& relativePath) {
  WideString path(context.IsWebArticle() ? WideView() : kStackResourcesPrefix);
  const std::vector<WideString> names = relativePath.Components();
  path += names.empty() ? source.Name() : Join(names, u"/");
  return SanitizeFileName(path, context.formatVersion);
}

WideString OverlayResourcePath(WideView relativePath, const VersionTriple& format) {
  return SanitizeFileName(WideString(kOverlayResourcesFolder).append(u"/").append(relativePath),
                          format);
}

WideString MakeOverlayResourcePath(const LXFile& file, const VersionTriple& format,
                                   WideView chosenPath) {
  return chosenPath.empty() ? OverlayResourcePath(FlatPath(file.Normalized()), format)
                            : OverlayResourcePath(chosenPath, format);
}

WebContentPaths::WebContentPaths(const LXFile& startPage, const VersionTriple& format)
    : folder_(startPage.Normalized().Parent()),
      startPagePath_(OverlayResourcePath(NestedPath(startPage.Normalized()), format)) {}

WideString WebContentPaths::PathOf(const LXFile& file) const {
  const LXFile source = file.Normalized();
  const KPath packageFolder = KPath(startPagePath_).Parent();
  // The added slash keeps a sibling such as "site2" from passing for the folder "site".
  const bool isInside = source.Native().starts_with(folder_.Native() + '/');
  // With the start page at OverlayResources/site/index.html, a file img/a.png below its folder
  // goes to OverlayResources/site/img/a.png, and b.css in a sibling folder "shared" goes to
  // OverlayResources/shared/b.css.
  const KPath path = isInside ? packageFolder / MakeRelativePath(folder_, source)
                              : packageFolder.Parent() / MakeRelativePath(folder_.Parent(), source);
  // Some readers would take a backslash for a separator, and so would a link.
  WideString written = ReplaceAll(path.Path(), u"\\", u"_");
  std::ranges::replace_if(written, IsUnwritableInXml, u'_');
  return written;
}

}  // namespace brod
