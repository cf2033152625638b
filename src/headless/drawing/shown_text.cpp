#include "headless/drawing/shown_text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace headless {
namespace {

TWReal ToPoints(int units) { return pango_units_to_double(units); }

/// Whether each glyph of `cluster` can carry characters of its own: they stand side by side, none
/// is without characters, and in the order in which they are read they give the cluster's.
bool MapsOneToOne(const GlyphCluster& cluster, const PangoGlyphString& glyphs,
                  const std::vector<std::string>& texts, bool backward) {
  std::string read;
  for (int step = 0; step < cluster.glyphCount; ++step) {
    const int index = cluster.firstGlyph + (backward ? cluster.glyphCount - 1 - step : step);
    if (texts[index].empty() || glyphs.glyphs[index].geometry.width <= 0) return false;
    read += texts[index];
  }
  return read == cluster.text;
}

/// Puts first the glyph whose origin is leftmost and last the one whose advance ends rightmost,
/// so that a reader finds the cluster's characters along the whole of it. False where one glyph
/// is both and others stand on it.
bool OrderForReader(std::vector<int>& order, const PangoGlyphString& glyphs,
                    const std::vector<TWReal>& starts) {
  const auto origin = [&](int index) {
    return starts[index] + ToPoints(glyphs.glyphs[index].geometry.x_offset);
  };
  const auto end = [&](int index) {
    return origin(index) + ToPoints(glyphs.glyphs[index].geometry.width);
  };
  const int first = *std::ranges::min_element(order, {}, origin);
  const int last = *std::ranges::max_element(order, {}, end);
  if (order.size() > 1 && first == last) return false;
  std::erase_if(order, [&](int index) { return index == first || index == last; });
  order.insert(order.begin(), first);
  if (last != first) order.push_back(last);
  return true;
}

/// Whether `characters` are only such as show nothing where they stand, as joiners, marks of
/// direction and variation selectors do. A soft hyphen that shows nothing stands where no line
/// breaks, and has no text there.
bool ShowsNothing(std::string_view characters) {
  for (std::size_t at = 0; at < characters.size();) {
    UChar32 character = 0;
    U8_NEXT(characters.data(), at, characters.size(), character);
    if (character == 0xAD || !u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
      return false;
    }
  }
  return !characters.empty();
}

bool HasGlyphs(const GlyphCluster& cluster, const PangoGlyphString& glyphs) {
  return std::any_of(glyphs.glyphs + cluster.firstGlyph,
                     glyphs.glyphs + cluster.firstGlyph + cluster.glyphCount,
                     [](const PangoGlyphInfo& glyph) { return glyph.glyph != PANGO_GLYPH_EMPTY; });
}

}  // namespace

std::vector<ShownCluster> ShownClusters(const char* text, const GlyphRun& run) {
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  const bool backward = run.glyphs->item->analysis.level % 2 != 0;
  std::vector<GlyphCluster> clusters = ClustersOfGlyphs(text, *run.glyphs);
  if (backward) std::ranges::reverse(clusters);
  std::vector<ShownCluster> shown;
  std::string_view waiting;
  const auto join = [](std::string_view first, std::string_view second) {
    return first.data() + first.size() == second.data()
               ? std::optional(std::string_view(first.data(), first.size() + second.size()))
               : std::nullopt;
  };
  for (const GlyphCluster& cluster : clusters) {
    if (HasGlyphs(cluster, glyphs)) {
      ShownCluster& own = shown.emplace_back(ShownCluster{cluster});
      if (const auto joined = join(waiting, cluster.text))
        own = {{own.firstGlyph, own.glyphCount, *joined}, true};
      waiting = {};
    } else if (!ShowsNothing(cluster.text)) {
      // One without glyphs that has characters, such as a box that is shown apart, takes those
      // that follow it, for they are shown with it.
      shown.push_back({cluster});
      waiting = {};
    } else if (const auto joined =
                   shown.empty() ? std::nullopt : join(shown.back().text, cluster.text)) {
      shown.back().text = *joined;
      shown.back().joined = true;
    } else {
      waiting = join(waiting, cluster.text).value_or(cluster.text);
    }
  }
  std::erase_if(shown, [&](const ShownCluster& cluster) { return !HasGlyphs(cluster, glyphs); });
  if (backward) std::ranges::reverse(shown);
  return shown;
}

std::vector<TWReal> GlyphStarts(const GlyphRun& run) {
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  std::vector<TWReal> starts{run.origin.x};
  for (int index = 0; index < glyphs.num_glyphs; ++index) {
    starts.push_back(starts.back() + ToPoints(glyphs.glyphs[index].geometry.width));
  }
  return starts;
}

ShownText ShowText(const char* text, const GlyphRun& run, const std::vector<TWReal>& starts) {
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  const std::vector<std::string> texts = TextOfGlyphs(text, *run.glyphs);
  const bool backward = run.glyphs->item->analysis.level % 2 != 0;
  ShownText shown;
  for (const ShownCluster& cluster : ShownClusters(text, run)) {
    std::vector<int> order;
    for (int index = cluster.firstGlyph; index < cluster.firstGlyph + cluster.glyphCount; ++index) {
      if (glyphs.glyphs[index].glyph != PANGO_GLYPH_EMPTY) order.push_back(index);
    }
    // From right to left, a reader would turn the characters of one glyph round.
    const bool apart = (cluster.glyphCount == 1 && !(backward && cluster.joined)) ||
                       MapsOneToOne(cluster, glyphs, texts, backward);
    const bool hidden = !apart && (backward || !OrderForReader(order, glyphs, starts));
    for (const int index : order) {
      const PangoGlyphGeometry& geometry = glyphs.glyphs[index].geometry;
      shown.glyphs.push_back({glyphs.glyphs[index].glyph,
                              starts[index] + ToPoints(geometry.x_offset),
                              run.origin.y + ToPoints(geometry.y_offset)});
      if (!apart) continue;
      // A glyph of its own cluster takes the characters that have joined it too.
      const std::string_view own = cluster.glyphCount == 1 ? cluster.text : texts[index];
      shown.clusters.push_back({static_cast<int>(own.size()), 1});
      shown.characters += own;
    }
    if (apart) continue;
    // Cairo marks glyphs of no characters as having none, and a reader finds no text there.
    const std::string_view characters = hidden ? std::string_view() : cluster.text;
    shown.clusters.push_back({static_cast<int>(characters.size()), static_cast<int>(order.size())});
    shown.characters += characters;
    if (hidden) shown.hidden.push_back(cluster);
  }
  // A run of nothing but such characters, as a mark of direction against the line's may be, has
  // them where it stands.
  const std::string_view own(text + run.glyphs->item->offset, run.glyphs->item->length);
  if (shown.glyphs.empty() && ShowsNothing(own)) shown.hidden.push_back({0, 0, own});
  return shown;
}

}  // namespace headless
