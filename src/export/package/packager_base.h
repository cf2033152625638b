#pragma once

#include "export/export_context.h"
#include "export/package/packager_output.h"
#include "host/xml.h"

namespace brod {

/// One section of a package: the elements that describe it, and the files that those name. Made
/// for one call, during which the context must not change.
class PackagerBase : Pinned {
 public:
  explicit PackagerBase(const ArticleExportContext& context) : context_(context) {}
  virtual ~PackagerBase() = default;

  virtual void WriteXML(IXMLOutStream& /*xml*/) const {}
  virtual ErrorCode CollectResources(PackagerOutput& /*output*/) const { return kSuccess; }

 protected:
  const ArticleExportContext& Context() const { return context_; }
  const VersionTriple& FormatVersion() const { return context_.formatVersion; }

 private:
  const ArticleExportContext& context_;
};

/// Before format 3.0.0 one document describes both orientations and the overlays.
inline bool IsLegacyFormat(const ArticleExportContext& context) {
  return context.formatVersion < kArticleFormatVersion;
}

/// The attributes by which a document says who can read it.
inline XMLAttributes VersionAttributes(const ArticleExportContext& context) {
  return {{u"version", FormatVersionTriple(context.formatVersion)},
          {u"targetViewer", FormatVersionTriple(context.targetViewerVersion)}};
}

/// The name of the element that holds a rectangle of that orientation in a legacy format.
constexpr WideView BoundsElementName(Orientation orientation) {
  return orientation == Orientation::kPortrait ? u"portraitBounds" : u"landscapeBounds";
}

}  // namespace brod
