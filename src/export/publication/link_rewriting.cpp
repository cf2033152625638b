#include "export/publication/link_rewriting.h"

#include <algorithm>

#include "export/package/package_names.h"
#include "export/publication/article_ids.h"
#include "export/publication/article_reader.h"
#include "export/publication/xml_files.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/uri.h"
#include "host/zip_directory.h"
#include "shared/error_codes.h"
#include "shared/xml_reading.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr WideView kNavtoScheme = u"navto";

/// The link's path, without leading separators, and its query. They are cut from the text because
/// the parsed ones are decoded, and would lose their escapes.
WideString PathAndQueryAsWritten(WideView link, const URI& uri) {
  const auto skipTo = [&](std::size_t at) { link.remove_prefix(std::min(at, link.size())); };
  link = link.substr(0, link.find(u'#'));
  skipTo(link.find(u':') + 1);
  if (uri.authority) skipTo(link.find_first_of(u"/?", WideView(u"//").size()));
  skipTo(link.find_first_not_of(u'/'));
  if (uri.query == u"") link.remove_suffix(1);
  return WideString(link);
}

WideString BuildNavLink(WideView link, const URI& uri, const LinkNames& names) {
  WideString text = WideString(kNavtoScheme) + u":/";
  if (uri.authority && !uri.authority->empty()) {
    text += u'/' + EncodeURIComponent(names.Target(*uri.authority));
    if (!uri.path.empty()) text += u'/';
  }
  text += PathAndQueryAsWritten(link, uri);
  if (uri.fragment && !uri.fragment->empty()) text += u'#' + EncodeURIComponent(*uri.fragment);
  return text;
}

/// True when the link changed by more than its normalisation.
bool RewriteNavLinks(XMLNode& text, const LinkNames& names) {
  const auto link = NormalizeToNfc(text.value);
  const auto uri = link ? URI::Parse(*link) : std::nullopt;
  if (!uri || uri->scheme != kNavtoScheme) return false;
  text.value = BuildNavLink(*link, *uri, names);
  return text.value != *link;
}

/// The searches answer read-only nodes, also of a document that is ours to change.
XMLNode* Editable(const XMLNode* node) { return const_cast<XMLNode*>(node); }

bool RewriteOverlayLinks(XMLNode* overlays, const LinkNames& names) {
  if (!overlays) return false;
  bool changed = false;
  for (const XMLNode& overlay : overlays->children) {
    const XMLNode* data = FindChildElement(overlay, u"data");
    if (!data) continue;
    XMLNode* url = Editable(FindChildElement(*data, u"url"));
    if (url && !url->children.empty()) {
      changed |= RewriteNavLinks(url->children.front(), names);
    }
    changed |= RewriteOverlayLinks(Editable(FindChildElement(*data, u"children")), names);
  }
  return changed;
}

void RemoveContainerFiles(const LXFile& folder) {
  IFileSystem& files = host::Files();
  files.Remove(folder / zql::kMediaTypeItem);
  const LXFile container = folder / zql::kContainerFolder;
  const LXFile encryption = container / u"encryption.xml";
  for (const LXFile& file : files.List(container).value_or(std::vector<LXFile>())) {
    if (file != encryption) files.Remove(file);
  }
  if (!encryption.Exists()) files.Remove(container);
}

/// Packs the unpacked article into `copy` as the package has it: the same entries in the same
/// order, each stored or deflated and dated as it is. Only the rewritten index takes its new time.
ErrorCode RepackArticle(const LXFile& packageFile, const LXFile& folder, const LXFile& indexFile,
                        const LXFile& copy) {
  const auto original = host::Files().OpenRead(packageFile);
  const auto directory = original ? ReadZipDirectory(*original) : std::nullopt;
  if (!directory) return kCannotOpenArticleErr;
  const auto package = CreateVellumPackage(copy);
  if (!package) return kCannotCreatePackageErr;

  for (const ZipDirectoryEntry& entry : directory->entries) {
    const WideString name = FromUtf8(entry.name);
    const LXFile file = folder / name;
    // The writer puts its own media type first, and the container's other files are left out.
    if (name == zql::kMediaTypeItem || !file.IsFile()) continue;
    AddFileOptions options{.method = entry.method == 0 ? zql::Compression::kStored
                                                       : zql::Compression::kDeflated};
    if (file != indexFile) options.modified = ZipEntryTime(entry);
    BROD_TRY(AddFileToPackage(*package, file, name, options));
  }
  return package->Commit() ? kSuccess : kCannotClosePackageErr;
}

}  // namespace

ErrorCode RewriteArticlePackage(const LXFile& packageFile, const LXFile& copy,
                                const LinkNames& names) {
  const TemporaryPath folder = MakeUniqueTempFolder();
  BROD_TRY(UnpackArticle(packageFile, folder.Path()));
  const LXFile indexFile = folder.Path() / kLegacyIndexName;
  bool changed = false;
  BROD_TRY(RewriteManifestLinks(indexFile, names, &changed));
  if (!changed) return host::Files().Copy(packageFile, copy) ? kSuccess : kCannotCopyArticleErr;
  // The user's article keeps the names that its links have.
  if (copy.IsSameAs(packageFile)) {
    return ErrorUtils::TWFailWithSubject(kOutputIsInput, packageFile.Path());
  }
  return RepackArticle(packageFile, folder.Path(), indexFile, copy);
}

bool LinksWouldChange(const XMLNode& document, const LinkNames& names) {
  XMLNode rewritten = document;
  return RewriteOverlayLinks(Editable(FindStackContent(rewritten, u"overlays")), names);
}

ErrorCode RewriteManifestLinks(const LXFile& indexFile, const LinkNames& names, bool* changed) {
  auto document = ParseXmlFile(indexFile);
  if (!document) return kCannotRewriteLinksErr;
  const bool rewritten =
      RewriteOverlayLinks(Editable(FindStackContent(*document, u"overlays")), names);
  if (changed) *changed = rewritten;
  return rewritten ? WriteDomToFile(indexFile, *document) : kSuccess;
}

ErrorCode UnpackArticle(const LXFile& packageFile, const LXFile& folder) {
  BROD_TRY(ExplodePackage(packageFile, folder));
  RemoveContainerFiles(folder);
  return kSuccess;
}

}  // namespace brod
