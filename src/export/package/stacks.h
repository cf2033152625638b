#pragma once

// The sections of an article's index.

#include "export/package/packager_base.h"

namespace brod {

/// The image for the table of contents, which only legacy formats have.
class PreviewsStack final : public PackagerBase {
 public:
  using PackagerBase::PackagerBase;

  void WriteXML(IXMLOutStream& xml) const override;
  ErrorCode CollectResources(PackagerOutput& output) const override;
};

/// The article's extents and metadata, which only legacy formats have.
class RegionsStack final : public PackagerBase {
 public:
  using PackagerBase::PackagerBase;

  void WriteXML(IXMLOutStream& xml) const override;

 private:
  void WriteMetadata(IXMLOutStream& xml) const;
};

/// The pages. A thumbnail or scrubber whose file is missing is left out.
class AssetsStack final : public PackagerBase {
 public:
  /// A page below `assetRoot` keeps its relative path.
  AssetsStack(const ArticleExportContext& context, LXFile assetRoot)
      : PackagerBase(context), assetRoot_(std::move(assetRoot)) {}

  void WriteXML(IXMLOutStream& xml) const override;
  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  struct PackagedRendition {
    RenditionRole role;
    const AssetRendition& rendition;
    WideString path;
  };

  std::vector<PackagedRendition> RenditionsOf(const Asset& asset) const;
  void WriteAssetRenditions(IXMLOutStream& xml, const Asset& asset) const;

  LXFile assetRoot_;
};

class OverlaysStack final : public PackagerBase {
 public:
  using PackagerBase::PackagerBase;

  void WriteXML(IXMLOutStream& xml) const override;
  ErrorCode CollectResources(PackagerOutput& output) const override;
};

/// The files that the pages need. No document lists them.
class AssetDependencyStack final : public PackagerBase {
 public:
  using PackagerBase::PackagerBase;

  ErrorCode CollectResources(PackagerOutput& output) const override;
};

}  // namespace brod
