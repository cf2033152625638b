/*
 * Finds the files that overlays refer to and brings stored or packaged media into the asset
 * folder. Locating tries a fixed series of places, while fetching writes under a free name and
 * remembers the result in a cache that the caller passes in. Where the context names no asset
 * folder, fetching and preparing fall back to a temporary folder of the current thread, which that
 * same thread has to release.
 */
#include "native/asset_files.h"

#include <algorithm>

#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/links.h"
#include "host/media.h"
#include "host/uri.h"
#include "shared/temporary_names.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

/// What a viewer fetches by itself, or the file system holds.
constexpr WideView kOrdinarySchemes[] = {u"file", u"http",  u"https", u"ftp",
                                         u"rtmp", u"rtmps", u"rtmpe", u"rtmpt"};

// A path, not a `TemporaryPath`: the host may be gone by the time a thread ends.
thread_local KPath tempResourceFolder;

/// What has the same path from the folder of the item's placed file as `file` from the document's.
std::optional<LXFile> FindBesidePlacedFile(UIDRef item, const LXFile& file) {
  const auto placed = GetLinkedGraphicFile(item);
  // With the document in /job, the file /job/links/a.html and the placed file /art/x.png, this
  // gives links/a.html, and the search goes to /art/links/a.html.
  const auto path = RelativePathUnder(item.database->GetFile().Parent(), file);
  if (!placed || !placed->Exists() || !path) return std::nullopt;
  const LXFile found = placed->Parent() / *path;
  return found.Exists() ? std::optional(found) : std::nullopt;
}

/// Packaging writes absolute paths into labels, which go stale when the package is handed on.
std::optional<LXFile> FindInMovedPackage(const IDocument& document, const LXFile& file) {
  const std::vector<WideString> names = file.Components();
  for (auto name = names.begin(); name != names.end(); ++name) {
    if (*name != kOverlayAssetsFolder) continue;
    // For /old/job/X/pics/a.png, where X is the assets folder's name, this tries X/pics/a.png
    // beside the document. If the name occurs twice, the outer one is tried first.
    const LXFile found = document.GetFile().Parent() / Join({name, names.end()}, u"/");
    if (found.Exists()) return found;
  }
  return std::nullopt;
}

bool IsStoreUri(WideView text) {
  const auto uri = URI::Parse(text);
  return uri && uri->scheme &&
         std::ranges::find(kOrdinarySchemes, *uri->scheme) == std::end(kOrdinarySchemes);
}

/// Without a path when there is none.
LXFile GetAssetFolder(const NativeOverlayContext& context) {
  return context.assetsLocation.IsFolder() ? context.assetsLocation : GetTempResourceFolder();
}

/// A place in the asset folder that nothing has yet, called after the last component of `source`.
std::optional<LXFile> FindFreeAssetPath(const NativeOverlayContext& context, WideView source) {
  const LXFile folder = GetAssetFolder(context);
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole source is
  // the name.
  const LXFile name(source.substr(source.find_last_of(u"/\\") + 1));
  if (!folder.HasPath() || !IsContainedPath(name.Path())) return std::nullopt;

  const WideString base = name.BaseName();
  const WideString extension = name.Name().substr(base.size());
  LXFile path = folder / name;
  // If clip.mp4 is taken, clip_0.mp4 and clip_1.mp4 follow. Nothing is created here, so a caller
  // has to write the path before asking for another.
  for (int number = 0; path.Exists(); ++number) {
    path = folder / (base + u'_').append(IntegerText(number)).append(extension);
  }
  return path;
}

std::optional<LXFile> WriteToUniqueAssetFile(const NativeOverlayContext& context, WideView uri) {
  const auto name = host::Media().GetStoredName(uri);
  const auto path = name ? FindFreeAssetPath(context, *name) : std::nullopt;
  if (!path) return std::nullopt;
  TemporaryPath file(*path);
  if (host::Media().WriteStoredMedia(uri, file.Path()) != kSuccess) return std::nullopt;
  return file.Keep();
}

/// An article keeps web content under the name of its start page's folder. So that folder of the
/// package, `inner`, is the one that gets a name which nothing else has.
std::optional<LXFile> UnpackIntoOwnFolder(const NativeOverlayContext& context,
                                          const LXFile& package, const KPath& inner) {
  const auto folder = FindFreeAssetPath(context, package.BaseName() + u"_Package");
  if (!folder) return std::nullopt;
  // Unpacked beside the final folder, so that the rename stays within one parent. What lies
  // outside the start page's folder goes away with this temporary.
  const TemporaryPath unpacked(host::Files().CreateUniqueFolder(folder->Parent(), u"Unpacked"));
  const bool done = unpacked && ExplodePackage(package, unpacked.Path()) == kSuccess &&
                    host::Files().Rename(unpacked.Path() / inner, *folder);
  return done ? folder : std::nullopt;
}

template <class Fetch>
std::optional<LXFile> FetchOnce(MediaCache& cache, const WideString& uri, Fetch fetch) {
  if (const auto cached = cache.find(uri); cached != cache.end()) return cached->second;
  std::optional<LXFile> file = fetch();
  // Failures are not remembered, so the next item with the same key tries again.
  if (file) cache.emplace(uri, *file);
  return file;
}

}  // namespace

bool LocateAssetFile(UIDRef item, LXFile& file) {
  if (file.Exists()) return true;
  if (!item || !file.HasPath()) return false;

  const LXFile fromDocument = host::Links().ResolvePath(*item.database, file);
  // The moved package is searched with the path as written, the placed file's folder with the
  // resolved one, which can be compared with the document's folder.
  auto found = fromDocument.Exists() ? fromDocument : FindInMovedPackage(*item.database, file);
  if (!found) found = FindBesidePlacedFile(item, fromDocument);
  if (found) file = *found;
  return found.has_value();
}

std::optional<LXFile> GetLinkedGraphicFile(UIDRef item) {
  if (host::Hierarchy().GetKind(item) == ItemKind::kFrame) {
    const UIDList children = host::Hierarchy().GetChildren(item);
    if (children.empty()) return std::nullopt;
    item = children.front();
  }
  const LinkState state = host::Links().GetState({item});
  if (state == LinkState::kNone || state == LinkState::kMissing) return std::nullopt;
  return host::Links().GetFile({item});
}

std::optional<LXFile> ResolveLibraryMedia(const NTXOverlayParams& record, MediaCache& cache) {
  const auto location = host::Links().GetLocation({record.item});
  if (!location || location->kind != MediaLocation::Kind::kUri || !IsStoreUri(location->text)) {
    return std::nullopt;
  }
  return FetchOnce(cache, location->text,
                   [&] { return WriteToUniqueAssetFile(record.context, location->text); });
}

std::optional<LXFile> UnpackPackagedItem(const NTXOverlayParams& record, WideView startPath,
                                         MediaCache& cache) {
  const LXFile package = host::Links().GetFile({record.item});
  if (!package.IsFile() || !IsContainedPath(startPath)) return std::nullopt;
  const KPath start = KPath(startPath).Normalized();
  // The key names the folder and not the page: items that start at site/a.html and site/b.html of
  // one package share one unpacked copy.
  const auto folder = FetchOnce(cache, FileToURI(package.Canonical() / start.Parent()), [&] {
    return UnpackIntoOwnFolder(record.context, package, start.Parent());
  });
  if (!folder) return std::nullopt;
  const LXFile startFile = *folder / start.Name();
  // Checked for each item, because a cached folder may have been unpacked for another item's start
  // page.
  return startFile.IsFile() ? std::optional(startFile) : std::nullopt;
}

std::optional<LXFile> PrepareAssetFile(const NativeOverlayContext& context, WideView name) {
  const LXFile folder = GetAssetFolder(context);
  if (!folder.HasPath()) return std::nullopt;
  const LXFile file = folder / name;
  // Unlike fetched media, a prepared file keeps its name: an old file is removed first, while a
  // folder of that name is left and gives nothing.
  if (file.IsFolder() || (file.Exists() && !host::Files().Remove(file))) return std::nullopt;
  return file;
}

KPath GetTempResourceFolder() {
  if (!tempResourceFolder.HasPath()) {
    tempResourceFolder = TemporaryPath::NewFolder(kResourceFolderPrefix).Keep();
  }
  return tempResourceFolder;
}

void ReleaseTempResourceFolder() {
  // The variable is emptied before the removal, so a later request makes a new folder even if this
  // fails. Cached paths into the old one no longer hold.
  if (tempResourceFolder.HasPath()) host::Files().Remove(std::exchange(tempResourceFolder, {}));
}

}  // namespace brod
