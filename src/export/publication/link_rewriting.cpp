#include "export/publication/link_rewriting.h"

#include <algorithm>

#include "export/package/package_names.h"
#include "export/publication/article_ids.h"
#include "export/publication/article_reader.h"
#include "export/publication/xml_files.h"
#include "host/uri.h"
#include "shared/error_codes.h"
#include "shared/xml_reading.h"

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

}  // namespace

bool LinksWouldChange(const XMLNode& document, const LinkNames& names) {
  const XMLNode* overlays = FindStackContent(document, u"overlays");
  if (!overlays) return false;
  XMLNode rewritten = *overlays;
  return RewriteOverlayLinks(&rewritten, names);
}

ErrorCode RewriteManifestLinks(const LXFile& indexFile, const LinkNames& names, bool* changed) {
  auto document = ParseIndexFile(indexFile);
  if (!document) return kCannotRewriteLinksErr;
  const bool rewritten =
      RewriteOverlayLinks(Editable(FindStackContent(*document, u"overlays")), names);
  if (changed) *changed = rewritten;
  return rewritten ? WriteDomToFile(indexFile, *document) : kSuccess;
}

}  // namespace brod
