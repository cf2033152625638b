#pragma once

#include <hb.h>
#include <pango/pango.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/wide_string.h"

namespace headless {

/// One installed font, whatever its size.
class FontFace {
 public:
  explicit FontFace(PangoFont* font);

  /// Its PostScript name, which tells it from every other.
  const WideString& Name() const { return name_; }
  const WideString& Family() const { return family_; }

  /// From 100 to 900; 400 is regular.
  int Weight() const { return weight_; }
  bool IsItalic() const { return italic_; }

  /// What its licence flags say.
  bool AllowsEmbedding() const;
  bool AllowsSubsetting() const;

  /// For the two files below, with its point.
  WideView FileExtension() const;

  /// A font file with this face alone. Nothing when it cannot be made.
  std::optional<std::string> WholeFile() const;

  /// The same, with no more than it takes to set `characters`.
  std::optional<std::string> SubsetFile(const std::set<char32_t>& characters) const;

 private:
  std::shared_ptr<hb_face_t> face_;
  WideString family_;
  WideString name_;
  int weight_;
  bool italic_;
};

/// The IDPF font obfuscation, which is its own inverse. An empty key changes nothing.
void ObfuscateFont(std::string& file, std::string_view key);

}  // namespace headless
