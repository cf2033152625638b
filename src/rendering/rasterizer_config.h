#pragma once

#include "rendering/document_rasterizer.h"
#include "shared/draw_pass.h"
#include "shared/word_table.h"

namespace brod {

inline constexpr Word<Resampling> kDownsamplingWords[] = {
    {u"bicubic", Resampling::kBicubic}, {u"antialiased", Resampling::kAntialiased}};

/// Applies what "DocumentRasterizer.config" says about a pass. Whatever it says, page assets leave
/// out the slideshow placeholders and no others.
void ApplyRasterizerConfig(DocumentRasterizer& rasterizer, DrawPass pass);

/// Leaves out the placeholders of the kinds in a list of words, such as "all, -audio".
void SetFpoFilterFromList(DocumentRasterizer& rasterizer, WideView kinds);

/// sRGB, with or without alpha.
void SetRasterColorSpace(DocumentRasterizer& rasterizer, bool alpha);
/// With or without alpha, in the profile that is set already, so that neither setting undoes the
/// other, whichever comes first.
void SetRasterAlpha(DocumentRasterizer& rasterizer, bool alpha);
/// The installed profile with that description, or else device RGB. Alpha stays as it is.
void SetRasterColorProfile(DocumentRasterizer& rasterizer, WideView profileName);

}  // namespace brod
