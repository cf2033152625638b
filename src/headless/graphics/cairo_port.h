#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

#include "headless/graphics/cairo_support.h"
#include "host/graphics.h"
#include "host/lx_file.h"

namespace headless {

/// A port on any Cairo surface. The draw manager paints into every port of this kind; one for
/// another medium overrides how placed images and type get there.
class CairoPort : public virtual PlexoPort {
 public:
  /// Keeps a reference to `surface`.
  explicit CairoPort(cairo_surface_t* surface);

  cairo_t* Context() const { return cairo_.get(); }

  /// Stretches a PNG or JPEG file over `bounds`, which is not empty. False, with nothing drawn,
  /// for a file that is missing, damaged, too large or of another kind.
  bool DrawImage(const LXFile& file, const TWRect& bounds);
  /// Whether type of that size, in the surface's units, is to be filled as outlines.
  virtual bool DrawsTypeAsOutlines(double /*size*/) const { return false; }
  /// Whether each colour glyph is to be drawn in a group of its own.
  virtual bool GroupsColorGlyphs() const { return false; }
  /// Paints a colour glyph as `picture`, the largest that its font has, stretched over `bounds`
  /// at the port's own resolution; `name` tells the glyph from every other. False, with nothing
  /// drawn, where Cairo is to draw colour glyphs, as it does at the resolution of the surface.
  virtual bool PaintColorGlyph(const std::string& /*name*/, cairo_surface_t* /*picture*/,
                               const TWRect& /*bounds*/) {
    return false;
  }
  /// Whether what is drawn ends up as more than pixels, so that text is worth keeping with glyphs.
  virtual bool KeepsText() const { return true; }
  /// Called with the scaled font that the context is about to show glyphs with.
  virtual void WillShowGlyphs(cairo_scaled_font_t* /*font*/) {}
  /// The face to show glyphs of the font file that `pattern` names in, in place of the one that
  /// Pango's font has; null for Pango's.
  virtual cairo_font_face_t* FaceToShow(const FcPattern* /*pattern*/) { return nullptr; }
  /// Whether a character that no font has may be shown as a box that holds its code, in glyphs of a
  /// font of Pango's own that the port never learns of. Where not, the box is filled as outlines.
  virtual bool ShowsBoxesAsGlyphs() const { return true; }

  void Save() final { cairo_save(Context()); }
  void Restore() final { cairo_restore(Context()); }
  void Concat(const TWMatrix& matrix) final;
  void ClipPath(const PlexoPath& path) final;
  void ClipRect(const TWRect& rect) final;
  void BeginRegion(const TWRect& area) final;
  void EndRegion() final;
  std::uint32_t GetOptions() const final { return options_; }
  void EnableOptions(std::uint32_t bits) final { SetOptions(options_ | bits); }
  void DisableOptions(std::uint32_t bits) final { SetOptions(options_ & ~bits); }
  GraphicsError GetPendingError() const override;

 protected:
  void Fail(GraphicsError error) { error_ = error; }

 private:
  /// `DrawImage`, for a picture that comes out at that size in the surface's units.
  virtual bool PaintImage(const LXFile& file, const TWRect& bounds, double width, double height);
  void SetOptions(std::uint32_t options);

  ContextPtr cairo_;
  std::uint32_t options_ = kAntialiasArtOption | kAntialiasTextOption | kSmoothImagesOption;
  GraphicsError error_ = GraphicsError::kNone;
};

}  // namespace headless
