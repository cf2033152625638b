/*
 * Each writer here turns one concrete overlay into the parts of its "overlay" element and, where
 * it overrides CollectResources, into files for the package. WriteXML is final in the base, so a
 * class here supplies only what differs, such as attributes or the content of the "data" element.
 * OverlayAssetFor casts the overlay by reference, which throws std::bad_cast on a mismatch, so the
 * kind must be settled before a writer is made. Writers keep references to the overlay and the
 * context, and both must outlive them.
 */
#pragma once

// The writer for each kind of overlay. docs/package-layout.md lists what they write.

#include "export/package/overlay_asset_base.h"
#include "overlays/overlay_model.h"

namespace brod {

// Media and links.

class AudioOverlayAsset final : public OverlayAssetFor<AudioOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

  // Replaces the base's collection of assets and alternates instead of adding to it, so the
  // override must call the base for whatever of those it still needs.
  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

class VideoOverlayAsset final : public OverlayAssetFor<VideoOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

class WebViewOverlayAsset final : public OverlayAssetFor<WebViewOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

class HyperlinkOverlayAsset final : public OverlayAssetFor<HyperlinkOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

class AdOverlayAsset final : public OverlayAssetFor<AdOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  XMLAttributes OverlayAttributes() const override;
  /// The slot's size, when it has one, takes the place of the overlay's.
  void WriteLegacyBounds(IXMLOutStream& xml, Orientation orientation) const override;
  void WriteData(IXMLOutStream& xml) const override;
};

// Pictures.

class ImageOverlayAsset final : public OverlayAssetFor<ImageOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  // Bypasses the default set, so what that adds to the identity is not written for an image.
  XMLAttributes OverlayAttributes() const override { return IdentityAttributes(); }
  void WriteData(IXMLOutStream& xml) const override;
  bool HasStyling() const;
  void WritePdfThumbnail(IXMLOutStream& xml, Orientation orientation) const;
};

// Has no CollectResources of its own: the base's assets and alternates are all that it stores, so
// a file that WriteData names beyond those would be absent from the package.
class ImagePanOverlayAsset final : public OverlayAssetFor<ImagePanOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

class PanoramaOverlayAsset final : public OverlayAssetFor<PanoramaOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

class ThreeSixtyOverlayAsset final : public OverlayAssetFor<ThreeSixtyViewerOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  // The base gives the "data" element no attributes; of the writers here only this one supplies
  // some.
  XMLAttributes DataAttributes() const override;
  void WriteData(IXMLOutStream& xml) const override;
};

class SlideshowOverlayAsset final : public OverlayAssetFor<SlideshowOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  void WriteData(IXMLOutStream& xml) const override;
  void WriteLayout(IXMLOutStream& xml, Orientation orientation) const;
};

// What holds or steers other overlays.

class ButtonOverlayAsset final : public OverlayAssetFor<ButtonOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  XMLAttributes OverlayAttributes() const override { return IdentityAttributes(); }
  void WriteData(IXMLOutStream& xml) const override;
};

class ContainerOverlayAsset final : public OverlayAssetFor<ContainerOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

  // ProcessOverlayResources walks only the list it is given, so the children's files have to be
  // gathered from here.
  ErrorCode CollectResources(PackagerOutput& output) const override;

 private:
  void WriteData(IXMLOutStream& xml) const override;
};

/// To a viewer this is a container that holds one image.
class ScrollableContentOverlayAsset final : public OverlayAssetFor<ScrollableContentOverlay> {
 public:
  using OverlayAssetFor::OverlayAssetFor;

 private:
  // A viewer must take this for a container, so the default, which states the overlay's own type,
  // does not fit.
  XMLAttributes OverlayAttributes() const override;
  void WriteData(IXMLOutStream& xml) const override;
  PixelSize ContentSize(Orientation orientation) const;
  void WriteContentImage(IXMLOutStream& xml) const;
};

}  // namespace brod
