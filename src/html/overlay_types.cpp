/*
 * Two constant tables, one of words and one of MIME types, are searched by kind to give the names
 * and types that overlay elements carry.
 */
#include "html/overlay_types.h"

#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<OverlayKind> kTypeWords[] = {
    {u"audio", OverlayKind::kAudio},
    {u"video", OverlayKind::kVideo},
    {u"slideshow", OverlayKind::kSlideshow},
    {u"imagepan", OverlayKind::kImagePan},
    {u"panorama", OverlayKind::kPanorama},
    {u"webview", OverlayKind::kWebView},
    {u"hyperlink", OverlayKind::kHyperlink},
    {u"imageseq", OverlayKind::kThreeSixty},
    {u"ad", OverlayKind::kAd},
    {u"image", OverlayKind::kImage},
    {u"scrollablearea", OverlayKind::kScrollableContent},
    {u"container", OverlayKind::kContainer},
    {u"button", OverlayKind::kButton},
};

// OverlayObjects refuses a kind that is not listed here, so a new row also makes it accept that
// kind.
constexpr Word<OverlayKind> kMimeTypes[] = {
    {u"application/vnd.orvex-qlm-audio+xml", OverlayKind::kAudio},
    {u"application/vnd.orvex-qlm-video+xml", OverlayKind::kVideo},
    {u"application/vnd.orvex-qlm-imagesequence+xml", OverlayKind::kThreeSixty},
};

}  // namespace

WideView OverlayKindToHtmlType(OverlayKind kind) { return FindWord(kTypeWords, kind); }

WideView GetOverlayMimeType(OverlayKind kind) { return FindWord(kMimeTypes, kind); }

WideString MakeOverlayElementId(UIDRef item, OverlayKind kind) {
  WideString word(OverlayKindToHtmlType(kind));
  // Buttons have a word in the table but share the fallback here: a button with uid 12 gets
  // QLM-generic-12, like a kind without a word.
  if (word.empty() || kind == OverlayKind::kButton) word = u"generic";
  return u"QLM-" + word + u'-' + IntegerText(static_cast<std::uint32_t>(item.uid));
}

}  // namespace brod
