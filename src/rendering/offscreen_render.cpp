/*
 * Draws into a raster port in memory, often at a multiple of the wanted size, and returns an image
 * of exactly the requested pixels. RenderOffscreen has the size checked and the port made, maps
 * the spread's bounds onto the image, and calls `draw`. It then takes the pixels and resamples
 * them if they were drawn at another size. The same size rules serve CheckImageSize, which words a
 * refusal for the user.
 */
#include "rendering/offscreen_render.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "host/draw_events.h"
#include "host/error_utils.h"
#include "host/progress.h"
#include "rendering/rasterizer_view_port.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// Everything smooth, and two bits whose meaning is the host's.
constexpr std::uint32_t kBasePortOptions = 0x12007;

/// Nothing when the sides are beyond counting.
std::optional<PixelSize> SupersampledSize(PixelSize size, TWReal scale) {
  // A scale this close to 1 keeps the exact size, so no resampling follows.
  if (std::abs(scale - 1) < kTolerance) return size;
  constexpr TWReal kLongestSide = std::numeric_limits<std::uint32_t>::max();
  // Must precede the casts below, as a value too large for 32 bits cannot be converted. A side of
  // 70000 at 70000 times would be 4.9 billion.
  if (!std::isfinite(scale) || std::max(size.width, size.height) * scale > kLongestSide) {
    return std::nullopt;
  }
  const auto scaled = [&](std::uint32_t side) {
    // Fractions are cut and a negative scale counts as 0: 101 x 50 at 1.5 becomes 151 x 75.
    return static_cast<std::uint32_t>(side * std::max<TWReal>(scale, 0));
  };
  return PixelSize{scaled(size.width), scaled(size.height)};
}

// One side is widened before the product, since 70000 x 70000 no longer fits in 32 bits.
std::uint64_t Area(PixelSize size) { return std::uint64_t{size.width} * size.height; }

std::string SizeText(PixelSize size) { return fmt::format("{} x {}", size.width, size.height); }

/// Why an image of `size` drawn at `scale` cannot be made, or nothing when it can.
std::optional<std::string> SizeProblem(PixelSize size, TWReal scale) {
  if (Area(size) == 0) return "would be empty";
  // Written as a negation so that NaN is caught along with zero and negative scales.
  if (!(scale > 0)) return fmt::format("cannot be drawn at {} times its size", scale);
  const std::optional<PixelSize> drawn = SupersampledSize(size, scale);
  // Empty when the image is drawn at its own size. Otherwise it begins with a comma, which
  // CheckImageSize looks for when it picks the separator.
  const std::string drawing =
      !drawn           ? fmt::format(", drawn at {} times,", scale)
      : *drawn != size ? fmt::format(", drawn at {} times as {},", scale, SizeText(*drawn))
                       : std::string();
  const auto afterDrawing = [&](std::string_view problem) {
    return drawing.empty() ? std::string(problem) : fmt::format("{} {}", drawing, problem);
  };
  // A small scale can cut a side down to nothing: 3 x 100 at 0.25 is 0 x 25.
  if (drawn && Area(*drawn) == 0) return afterDrawing("would be empty");
  const std::uint64_t limit = host::Graphics().MaxImagePixels();
  // Both sizes count, because below a scale of 1 the requested one is the larger. The test for
  // `drawn` has to stand first, as the rest reads it; past this block it has a value.
  if (!drawn || std::max(Area(size), Area(*drawn)) > limit) {
    return afterDrawing(fmt::format("is over the drawing limit of {} pixels", limit));
  }
  const std::uint32_t side = host::Graphics().MaxImageSide();
  if (std::max({size.width, size.height, drawn->width, drawn->height}) <= side) return std::nullopt;
  return afterDrawing(fmt::format("is over the drawing limit of {} pixels on a side", side));
}

/// A port whose units are the pixels of the requested size, however many it really has.
ErrorCode NewRasterImagePort(const RasterizerSettings& settings, const RenderRequest& request,
                             bool alpha, std::unique_ptr<PlexoRasterPort>& port) {
  BROD_TRY(CheckImageSize(u"An image", request.size, settings.scale));
  // Has a value, since CheckImageSize has refused the sizes that give none. It has refused empty
  // ones too, so the divisions below are not by zero.
  const std::optional<PixelSize> pixels = SupersampledSize(request.size, settings.scale);
  port = host::Graphics().NewImagePort(pixels->width, pixels->height, alpha);
  if (!port) return kOutOfMemory;

  // Cut fractions can make the two ratios differ, and the larger one leaves no uncovered edge. For
  // 101 x 50 drawn as 151 x 75 they are about 1.495 and 1.5, and 1.5 is used.
  const TWReal scale = std::max(static_cast<TWReal>(pixels->width) / request.size.width,
                                static_cast<TWReal>(pixels->height) / request.size.height);
  port->Concat(TWMatrix::Scaling(scale, scale));
  port->EnableOptions(kBasePortOptions | (request.linearize ? 0 : kNoLinearizationOption) |
                      settings.enabledPortOptions);
  // Comes last, so a disabled option wins over the base options and the enabled ones.
  port->DisableOptions(settings.disabledPortOptions);
  return kSuccess;
}

// Each axis is stretched on its own. With bounds from 100 to 300 across and 400 pixels, x = 150
// lands at 50 * 2 = 100.
TWMatrix SpreadToImage(const RenderRequest& request) {
  const TWRect& bounds = request.bounds;
  return TWMatrix::Translation(-bounds.left, -bounds.top) *
         TWMatrix::Scaling(request.size.width / bounds.Width(),
                           request.size.height / bounds.Height());
}

}  // namespace

ErrorCode CheckImageSize(WideView what, PixelSize size, TWReal scale) {
  const std::optional<std::string> problem = SizeProblem(size, scale);
  if (!problem) return kSuccess;
  // "The thumbnail of 1000 x 0 pixels would be empty", or ", drawn at 2 times as ..., is over".
  const std::string separator = problem->starts_with(",") ? "" : " ";
  return ErrorUtils::TWFailWithSubject(
      kInvalidArgumentErr, FromUtf8(fmt::format("{} of {} pixels{}{}", ToUtf8(what), SizeText(size),
                                                separator, *problem)));
}

ErrorCode RenderOffscreen(const RasterizerSettings& settings, const RenderRequest& request,
                          const std::function<void(ViewPort&)>& draw, Raster& raster, bool* blank) {
  // The width and height of the bounds are divisors in SpreadToImage.
  if (request.bounds.IsEmpty()) return kFailure;
  const ColorSpacePtr colorSpace =
      settings.colorSpace ? settings.colorSpace : CreateRgbColorSpace(false);
  std::unique_ptr<PlexoRasterPort> port;
  BROD_TRY(NewRasterImagePort(settings, request, colorSpace->hasAlpha, port));
  if (colorSpace->profile) port->SetDstProfile(colorSpace->profile);

  auto viewPort = NewRasterViewPort(*port, settings.resolution, request.itemsOnly);
  if (viewPort) {
    // Lasts until the end of this block, so the paper is held back for this drawing only.
    const DrawEventHandlerScope noPaper(kPaperSuppressorClass);
    // Adds to the scale that NewRasterImagePort has set: this matrix leads to requested pixels,
    // and that scale from there to the drawn ones.
    port->Concat(SpreadToImage(request));
    if (settings.filterToSpread) viewPort->filter = request.bounds;
    // A cancel stops the drawing at its next item, for a page may hold a great many.
    viewPort->interrupter = [] { return host::CheckCancelled() != kSuccess; };
    draw(*viewPort);
  }
  // Before the drawing is made into pixels, which is the long part.
  BROD_TRY(host::CheckCancelled());
  // Written before the remaining checks, so the caller may find it set even when the render fails.
  if (blank) *blank = port->GetMarkedBounds().IsEmpty();
  if (!viewPort) return kFailure;

  ImagePtr image = port->GetImage();
  // Asked for after GetImage, so that an error from making the pixels is seen too.
  BROD_TRY(PortErrorToResult(port->GetPendingError()));
  if (image && PixelSize{image->Width(), image->Height()} != request.size) {
    image = image->Resample(request.size.width, request.size.height, settings.resampling);
  }
  // Covers both a port that gave no image and a resampling that failed. `raster` is touched only
  // after this.
  if (!image) return kFailure;
  raster = {std::move(image), colorSpace};
  return kSuccess;
}

}  // namespace brod
