/*
 * Turns the references in a descriptor into things that exist: `SetAssetLocation` stores a URL or
 * a file found on disk, and `ResolveNavtoStackLink` finds the article whose documents lie near the
 * placeholder. Both search in a fixed order and stop at the first good match.
 */
#include "overlays/fpo_references.h"

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/uri.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"

namespace brod {
namespace {

std::vector<LXFile> PlacesToLook(const KPath& path, const LXFile& folder,
                                 const LXFile& assetsFolder) {
  // For "images/a.png" the order is "images/a.png" in `folder`, "a.png" in `folder`, then
  // "images/a.png" in `assetsFolder`. An absolute path has no fallback.
  if (path.IsAbsolute()) return {path};
  return {folder / path, folder / path.Name(), assetsFolder / path};
}

/// Notes the documents in `folder`, as far as the first portrait one, and answers its folders.
std::vector<LXFile> ScanFolderForDocuments(const LXFile& folder,
                                           PerOrientation<WideString>& names) {
  std::vector<LXFile> folders;
  // A folder that cannot be read holds no document to find.
  const ErrorUtils::QuestionScope question;
  for (const LXFile& entry : host::Files().List(folder).value_or(std::vector<LXFile>())) {
    // Stopping here leaves `folders` incomplete, which does no harm: the caller looks into them
    // only while there is no portrait name.
    if (!names.portrait.empty()) break;
    const WideString name = entry.BaseName();
    if (!EqualsIgnoringCase(entry.Extension(), u"lecd")) {
      // The last letter of the name gives the orientation, "v" or "p" for portrait and "h" or "l"
      // for landscape. Unlike the extension, it is compared with its case, and a document with
      // another ending is passed over.
      if (entry.IsFolder()) folders.push_back(entry);
    } else if (name.ends_with(u'v') || name.ends_with(u'p')) {
      names.portrait = name;
    } else if (name.ends_with(u'h') || name.ends_with(u'l')) {
      names.landscape = name;
    }
  }
  return folders;
}

}  // namespace

ErrorCode SetAssetLocation(const ObjectPtr& dictionary, WideView reference, const LXFile& folder,
                           const LXFile& assetsFolder) {
  const std::optional<LXFile> named = URIToFile(reference);
  // A URI that names no file is stored unchanged, without a check that anything is there. Only
  // what is neither goes on as a plain path.
  if (!named && URI::VerifyURI(reference)) {
    SetDictString(dictionary, u"URL", reference);
    return kSuccess;
  }
  const KPath path = named.value_or(KPath(reference));
  for (const LXFile& file : PlacesToLook(path, folder, assetsFolder)) {
    if (!file.IsFile()) continue;
    SetDictFile(dictionary, u"File", file);
    return kSuccess;
  }
  return kAssetNotFoundErr;
}

bool IsNavtoStackLink(WideView url) {
  const std::optional<URI> uri = URI::Parse(url);
  return uri && uri->scheme == u"navto" && uri->authority == u"stack";
}

ErrorCode ResolveNavtoStackLink(const LXFile& placeholder, WideString& url) {
  if (!placeholder.IsFile()) return kFailure;

  PerOrientation<WideString> names;
  // `names` is shared by all scans, so a portrait document in a subfolder beats a landscape one
  // beside the placeholder. The folders that the inner scan returns are dropped, which keeps the
  // search one level deep.
  for (const LXFile& folder : ScanFolderForDocuments(placeholder.Parent(), names)) {
    if (names.portrait.empty()) ScanFolderForDocuments(folder, names);
  }
  const WideString& name = names.portrait.empty() ? names.landscape : names.portrait;
  if (name.empty()) return kLinkedArticleNotFoundErr;
  url = u"navto://" + StripDocumentExtension(name);
  return kSuccess;
}

}  // namespace brod
