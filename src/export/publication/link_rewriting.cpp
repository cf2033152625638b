#include "export/publication/link_rewriting.h"

#include <algorithm>

#include "export/package/package_names.h"
#include "export/publication/article_ids.h"
#include "export/publication/article_reader.h"
#include "export/publication/xml_files.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/package_library.h"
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

/// As large as the host's reader takes.
constexpr std::size_t kMostPageBytes = std::size_t{128} << 20;
constexpr WideView kPageExtension = u"xhtml";

/// An attribute's value as the article's writer puts it between double quotes.
std::string QuotedValue(WideView value) {
  std::string quoted = "\"";
  for (const char byte : ToUtf8(value)) {
    switch (byte) {
      case '&':
        quoted += "&amp;";
        break;
      case '<':
        quoted += "&lt;";
        break;
      case '>':
        quoted += "&gt;";
        break;
      case '"':
        quoted += "&quot;";
        break;
      default:
        quoted += byte;
    }
  }
  return quoted + '"';
}

void CollectLinks(const XMLNode& node, std::vector<WideString>& links) {
  if (!node.IsElement()) return;
  if (auto link = GetAttributeValue(node, u"href")) links.push_back(std::move(*link));
  for (const XMLNode& child : node.children) CollectLinks(child, links);
}

/// The links of a page that change, each with what it becomes.
std::vector<std::pair<WideString, WideString>> ChangedPageLinks(const XMLNode& page,
                                                                const LinkNames& names) {
  std::vector<WideString> links;
  CollectLinks(page, links);
  std::vector<std::pair<WideString, WideString>> changes;
  for (WideString& link : links) {
    XMLNode text{.value = link};
    if (RewriteNavLinks(text, names)) changes.emplace_back(std::move(link), std::move(text.value));
  }
  return changes;
}

/// HTML need not be XML: a page that is not, or that is beyond an index's bounds, keeps its links,
/// and leaves no error behind.
std::optional<XMLNode> ParsePage(ITWStream& stream) {
  const ErrorUtils::GlobalErrorScope quiet;
  return ParseIndexStream(stream);
}

bool IsArticlePage(WideView path) {
  return path.find(u'/') == WideView::npos &&
         EqualsIgnoringCase(LXFile(path).Extension(), kPageExtension);
}

/// The links of an HTML article's page change where they stand, and the rest of its bytes stays
/// as it is.
ErrorCode RewritePageLinks(const LXFile& page, const LinkNames& names, bool& changed) {
  auto bytes = host::ReadFile(page, kMostPageBytes);
  MemoryStream stream(bytes.value_or(std::string()));
  const auto document = bytes ? ParsePage(stream) : std::nullopt;
  if (!document) return kSuccess;
  const auto changes = ChangedPageLinks(*document, names);
  for (const auto& [link, rewritten] : changes) {
    const std::string from = "href=" + QuotedValue(link);
    const std::string to = "href=" + QuotedValue(rewritten);
    for (std::size_t at = bytes->find(from); at != std::string::npos;
         at = bytes->find(from, at + to.size())) {
      bytes->replace(at, from.size(), to);
    }
  }
  if (changes.empty()) return kSuccess;
  changed = true;
  return host::WriteFile(page, *bytes) ? kSuccess : kCannotRewriteLinksErr;
}

class PageLinkFinder final : public zql::PackageAccess::ItemCallback {
 public:
  PageLinkFinder(zql::PackageReader& package, const LinkNames& names)
      : package_(package), names_(names) {}

  bool OnItem(WideView path) override {
    if (!IsArticlePage(path)) return true;
    const auto stream = package_.OpenItem(path);
    const auto document = stream ? ParsePage(*stream) : std::nullopt;
    found_ = document && !ChangedPageLinks(*document, names_).empty();
    return !found_;
  }

  bool Found() const { return found_; }

 private:
  zql::PackageReader& package_;
  const LinkNames& names_;
  bool found_ = false;
};

/// The pages of an HTML article lie at its top.
ErrorCode RewriteArticlePages(const LXFile& folder, const LinkNames& names, bool& changed) {
  for (const LXFile& file : host::Files().List(folder).value_or(std::vector<LXFile>())) {
    if (IsArticlePage(file.Name()) && file.IsFile()) {
      BROD_TRY(RewritePageLinks(file, names, changed));
    }
  }
  return kSuccess;
}

}  // namespace

bool LinksWouldChange(const XMLNode& document, const LinkNames& names) {
  const XMLNode* overlays = FindStackContent(document, u"overlays");
  if (!overlays) return false;
  XMLNode rewritten = *overlays;
  return RewriteOverlayLinks(&rewritten, names);
}

bool PageLinksWouldChange(const LXFile& packageFile, const LinkNames& names) {
  const auto package = host::Packages().OpenPackage(packageFile);
  if (!package) return false;
  PageLinkFinder finder(*package, names);
  package->WalkItems(finder);
  return finder.Found();
}

ErrorCode RewriteManifestLinks(const LXFile& indexFile, const LinkNames& names, bool* changed) {
  auto document = ParseIndexFile(indexFile);
  if (!document) return kCannotRewriteLinksErr;
  const bool rewritten =
      RewriteOverlayLinks(Editable(FindStackContent(*document, u"overlays")), names);
  bool pagesRewritten = false;
  BROD_TRY(RewriteArticlePages(indexFile.Parent(), names, pagesRewritten));
  if (changed) *changed = rewritten || pagesRewritten;
  return rewritten ? WriteDomToFile(indexFile, *document) : kSuccess;
}

}  // namespace brod
