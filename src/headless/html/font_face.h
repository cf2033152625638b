#pragma once

#include <hb.h>
#include <pango/pango.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "headless/html/font_variations.h"
#include "host/wide_string.h"

namespace headless {

/// One installed font, whatever its size.
class FontFace {
 public:
  explicit FontFace(PangoFont* font);

  /// Its PostScript name; that of the default instance of a variable face.
  const WideString& Name() const { return name_; }
  const WideString& Family() const { return family_; }
  /// Its file and its place in it, which tell it from every other. The instances of a variable
  /// face share it, and so do their files.
  const WideString& Key() const { return key_; }

  /// From 100 to 900; 400 is regular. Those of this instance, for a variable face.
  int Weight() const { return weight_; }
  bool IsItalic() const { return italic_; }

  /// Empty unless the face is variable.
  const std::vector<FontAxis>& Axes() const { return axes_; }
  /// Where this instance stands on each of the axes.
  const std::vector<float>& Coordinates() const { return coordinates_; }
  /// The range of an axis; nothing when the face has no such axis.
  std::optional<FontAxis> Axis(hb_tag_t tag) const;
  /// Where this instance stands on an axis; nothing when the face has no such axis.
  std::optional<float> Coordinate(hb_tag_t tag) const;

  /// What its licence flags say.
  bool AllowsEmbedding() const;
  bool AllowsSubsetting() const;

  /// For the two files below, with its point.
  WideView FileExtension() const;

  /// A font file with this face alone. Nothing when it cannot be made.
  std::optional<std::string> WholeFile() const;

  /// What some text takes of the face.
  struct Used {
    std::set<std::uint32_t> characters;
    /// What shaping has made of them.
    std::set<std::uint32_t> glyphs;
    /// In UTF-8, each set apart from the others.
    std::set<std::string> texts;
    /// Where the instances of a variable face that set them stand on its axes.
    std::set<std::vector<float>> instances;
  };

  /// The same, with no more than a reader's shaper needs to set the text that `used` tells of as
  /// this system does: the characters, the glyphs that shaping has made of them, which need not be
  /// the characters' own, and all that the font's layout rules can reach from them. A variable
  /// face keeps its axes.
  /// Nothing when a shaper would set the texts otherwise in the subset than in the whole face, at
  /// any of the instances, as it may where the subsetter fails to keep all of a font's layout
  /// rules.
  std::optional<std::string> SubsetFile(const Used& used) const;

 private:
  std::shared_ptr<hb_face_t> face_;
  WideString family_;
  WideString name_;
  WideString key_;
  int weight_;
  bool italic_;
  std::vector<FontAxis> axes_;
  std::vector<float> coordinates_;
};

/// The IDPF font obfuscation, which is its own inverse. An empty key changes nothing.
void ObfuscateFont(std::string& file, std::string_view key);

}  // namespace headless
