/*
 * Turns parts of items into picture files and appends the elements that show them. Each public
 * function describes its artwork as an area and a paint function in the inner coordinates of a
 * box; AddShape chooses between SVG, raster or both, and AddImage places the element. WritePicture
 * renders and stores the bytes through the article's folders, where failures are noted while the
 * page goes on being built.
 */
#include "headless/html/picture_content.h"

#include <algorithm>
#include <cmath>

#include "headless/document/node_geometry.h"
#include "headless/drawing/item_painting.h"
#include "headless/drawing/painter.h"
#include "headless/html/boxes.h"
#include "headless/html/names.h"
#include "headless/html/pictures.h"

namespace headless {
namespace {

/// For each `HtmlImageQuality`.
constexpr std::uint32_t kJpegQualities[] = {0, 1, 3, 6};

/// One picture of an item. Its artwork is in the inner coordinates of `box`.
struct Picture {
  const Node& item;
  const Node& box;
  ItemFile file;
  Artwork artwork;
};

// The longer of the two transformed unit vectors gives the magnification, so rotation does not
// change it and an uneven scaling keeps enough detail along its larger axis. At 144 pixels per
// inch, a box magnified twofold gets 2 * 144 / 72 = 4 pixels per point. With kAuto the format
// keeps its default, and the image's content decides.
RasterSettings SettingsFor(const Node& box, const HtmlExportOptions& options) {
  const TWMatrix matrix = InnerToSpread(box);
  const double scale = std::max(std::hypot(matrix.a, matrix.b), std::hypot(matrix.c, matrix.d));
  RasterSettings settings{
      .pixelsPerPoint = scale * options.rasterResolution / kPointsPerInch,
      .jpegQuality = kJpegQualities[static_cast<std::size_t>(options.imageQuality)]};
  // A PNG serves for a GIF: it holds all that a GIF can, and every viewer reads it.
  if (options.rasterFormat != HtmlImageFormat::kAuto) {
    const bool jpeg = options.rasterFormat == HtmlImageFormat::kJpeg;
    settings.format = jpeg ? RasterSettings::Format::kJpeg : RasterSettings::Format::kPng;
  }
  return settings;
}

/// `folder` is that of the raster or of the vector images, and so says which is wanted.
WideString WritePicture(HtmlArticle& article, const Picture& picture, HtmlFolder folder) {
  return article.WriteOnce(picture.item, picture.file, folder, [&] {
    const auto file =
        folder == HtmlFolder::kVectorImages
            ? RenderSvg(picture.artwork)
            : RenderRaster(picture.artwork, SettingsFor(picture.box, article.options));
    // A picture that fails takes no number from the folder and answers an empty address; the
    // failure itself is kept in the status.
    if (!file) {
      article.folders.Note(kFailure);
      return WideString();
    }
    const WideString name = article.folders.NewName(folder).append(file->extension);
    article.folders.Write(folder, name, file->bytes);
    return article.folders.Address(folder, name);
  });
}

void AddImage(HtmlArticle& article, const Picture& picture, HtmlFolder folder, CHTMLNode& content) {
  // Rendering a raster divides by the area's width and height, so an empty area must stop here.
  if (picture.artwork.area.IsEmpty()) return;
  // A stroke gets an empty alt text, so that a screen reader does not read the item's description
  // a second time beside its fill.
  const bool isStroke = picture.file == ItemFile::kStroke;
  AddElement(content, u"img",
             {{u"class", WideString(kPlacedClass)},
              {u"style", PlaceStyle(InBox(picture.box, picture.artwork.area))},
              {u"src", WritePicture(article, picture, folder)},
              {u"alt", isStroke ? WideString() : picture.item.properties->alt}});
}

void AddShape(HtmlArticle& article, const Picture& picture, CHTMLNode& content) {
  // AddImage has the same test, but kSvgAndRaster would already have added a picture element and
  // rendered an SVG by then.
  if (picture.artwork.area.IsEmpty()) return;
  switch (article.options.vectorFallback) {
    case HtmlVectorFallback::kSvg:
      return AddImage(article, picture, HtmlFolder::kVectorImages, content);
    case HtmlVectorFallback::kRaster:
      return AddImage(article, picture, HtmlFolder::kImages, content);
    case HtmlVectorFallback::kSvgAndRaster:
      // A browser takes the source when it can show SVG, and otherwise falls back to the raster in
      // the img element, which also carries the place and the alt text.
      CHTMLNode& choice = AddElement(content, u"picture");
      AddElement(choice, u"source",
                 {{u"type", u"image/svg+xml"},
                  {u"srcset", WritePicture(article, picture, HtmlFolder::kVectorImages)}});
      return AddImage(article, picture, HtmlFolder::kImages, choice);
  }
}

/// What its frame crops away is not published.
TWRect UncroppedArea(const Node& item) {
  // The frame's bounds are brought into the item's coordinates before they are compared: an image
  // from 0 to 100, of which the frame shows 20 to 60, keeps 20 to 60. Without an inverse matrix
  // the whole bounds remain. The item must have a parent.
  const TWRect& bounds = item.properties->bounds;
  const auto parentToInner = InnerToParent(item).Inverse();
  if (item.parent->kind != ItemKind::kFrame || !parentToInner) return bounds;
  return Intersection(bounds, parentToInner->Transform(item.parent->properties->bounds));
}

}  // namespace

void AddPlacedImage(HtmlArticle& article, const Node& item, CHTMLNode& content) {
  if (!item.As<Media>()) {
    const auto paint = [&](CairoPort& port) { PaintContent(port, item); };
    return AddImage(article, {item, item, ItemFile::kContent, {UncroppedArea(item), paint}},
                    HtmlFolder::kImages, content);
  }
  // A poster has its frame's box, so both the area and the painting go through the matrix from the
  // item to the frame.
  const Node& frame = *item.parent;
  const TWMatrix toFrame = InnerToParent(item);
  const TWRect area =
      Intersection(frame.properties->bounds, BoundsOf(item, BoundsKind::kPath, toFrame));
  const auto paint = [&](CairoPort& port) {
    if (TryTransform(port.Context(), toFrame)) PaintContent(port, item);
  };
  AddImage(article, {item, frame, ItemFile::kContent, {area, paint}}, HtmlFolder::kImages, content);
}

void AddShapeFill(HtmlArticle& article, const Node& frame, CHTMLNode& content) {
  // The paint functions capture by reference, which holds because the picture is rendered before
  // the call returns.
  const auto paint = [&](CairoPort& port) { PaintContent(port, frame); };
  AddShape(article, {frame, frame, ItemFile::kContent, {frame.properties->bounds, paint}}, content);
}

void AddShapeStroke(HtmlArticle& article, const Node& frame, CHTMLNode& content) {
  const auto paint = [&](CairoPort& port) { PaintStroke(port, frame); };
  // A stroke can reach beyond the path, so its area is the painted bounds, where the fill needs
  // only the frame's own.
  const TWRect area = BoundsOf(frame, BoundsKind::kPainted);
  AddShape(article, {frame, frame, ItemFile::kStroke, {area, paint}}, content);
}

void AddWholeItem(HtmlArticle& article, const Node& item, CHTMLNode& content) {
  const auto paint = [&](CairoPort& port) {
    // Painter draws in spread coordinates. Undoing the item's matrix first brings the drawing back
    // to the inner coordinates in which the area is measured.
    const auto spreadToInner = InnerToSpread(item).Inverse();
    if (!spreadToInner || !TryTransform(port.Context(), *spreadToInner)) return;
    ViewPort viewPort{port};
    // An incomplete drawing is still written as a picture, but the export's status tells of it.
    if (Painter(viewPort, port, kDrawForOutput).Draw(item) != DrawOutcome::kComplete) {
      article.folders.Note(kFailure);
    }
  };
  const TWRect area = BoundsOf(item, BoundsKind::kPainted);
  AddImage(article, {item, item, ItemFile::kWholeItem, {area, paint}}, HtmlFolder::kImages,
           content);
}

}  // namespace headless
