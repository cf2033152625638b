#pragma once

#include "export/package/packager_base.h"
#include "overlays/base_overlay.h"

namespace brod {

/// Describes one overlay, and stores its files. This is the frame that every kind shares: an
/// "overlay" element with the creator's comment, the bounds and a "data" element.
class PackagerBaseOverlayAsset : public PackagerBase {
 public:
  PackagerBaseOverlayAsset(const BaseOverlay& overlay, const ArticleExportContext& context)
      : PackagerBase(context), overlay_(overlay) {}

  void WriteXML(IXMLOutStream& xml) const final;
  /// Adds the overlay's assets, alternates included.
  ErrorCode CollectResources(PackagerOutput& output) const override;

 protected:
  enum class AssetOrder { kAsListed, kByID };

  /// All but the geometry. By default the ID, the type and the time.
  virtual XMLAttributes OverlayAttributes() const;
  /// For legacy formats only.
  virtual void WriteLegacyBounds(IXMLOutStream& xml, Orientation orientation) const;
  virtual XMLAttributes DataAttributes() const { return {}; }
  virtual void WriteData(IXMLOutStream& xml) const = 0;

  XMLAttributes IdentityAttributes() const;
  /// Adds what legacy formats alone say about a file that serves one orientation.
  void AddLandscapeAttribute(XMLAttributes& attributes, Orientation orientation) const;

  void WriteCreatorComment(IXMLOutStream& xml) const;
  void WriteAssetAlternates(IXMLOutStream& xml) const;
  /// The folders of the alternates, and then each ordinary asset whose file exists.
  void WriteOverlayAssets(IXMLOutStream& xml, AssetOrder order = AssetOrder::kAsListed) const;
  void WriteAltText(IXMLOutStream& xml) const;

  /// The package path of `file`, or `fallback` when it does not exist.
  WideString ResourceLocation(const LXFile& file, WideView fallback = {}) const;
  ErrorCode AddOverlayResource(PackagerOutput& output, const LXFile& file,
                               zql::Compression compression, WideView chosenPath = {}) const;

 private:
  const std::vector<OverlayAsset>& Assets() const;
  void WriteOverlayAsset(IXMLOutStream& xml, const OverlayAsset& asset) const;

  const BaseOverlay& overlay_;
};

/// The base of the writer for overlays of class `Overlay`.
template <class Overlay>
class OverlayAssetFor : public PackagerBaseOverlayAsset {
 public:
  /// `overlay` must be of that class.
  OverlayAssetFor(const BaseOverlay& overlay, const ArticleExportContext& context)
      : PackagerBaseOverlayAsset(overlay, context),
        overlay_(dynamic_cast<const Overlay&>(overlay)) {}

 protected:
  const Overlay& overlay_;
};

}  // namespace brod
