#pragma once

// A fast way from a CMYK JPEG's inks to sRGB.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace headless {

class WorkPool;

/// The colours of evenly spaced inks, which Little CMS works out once from a CMYK profile, and
/// between them colours interpolated as Little CMS interpolates its own precalculated tables:
/// within a tetrahedron of cyan, magenta and yellow, and then along black. Little CMS does that in
/// 16 bits for any number of channels, at some 55 ns a pixel; this table does it for these four in
/// floating point, four samples at once, in under a third of that, which a photograph of 12
/// million pixels notices. Its nodes are exact, so it comes no further from the profile than
/// Little CMS's own table. Read-only once made: any number of threads may convert rows through it
/// at once, and a pixel comes out the same on each.
class InkTable {
 public:
  /// From inks stored inverted, as `PictureColors::ForInvertedInks` takes them, described by the
  /// profile (a `cmsHPROFILE`), which stays the caller's. Null when Little CMS cannot convert from
  /// it. `helpers` may share the work, when the caller's thread is none of theirs.
  static std::shared_ptr<const InkTable> Build(void* profile, WorkPool* helpers = nullptr);

  /// Each pixel's four bytes are cyan, magenta, yellow and black, in that order in memory, and
  /// become an opaque pixel as Cairo keeps it.
  void ConvertRow(std::span<std::uint32_t> row) const;

 private:
  /// Red, green and blue, from 0 to 255, and a fourth that is unused, to be worked on at once.
  using Node = float __attribute__((vector_size(16)));
  /// Where a sample lies between two nodes: the lower one, and how far towards the next, from 0
  /// to 1.
  struct Step {
    std::int32_t node;
    float weight;
  };

  InkTable() = default;
  std::uint32_t Convert(std::uint32_t inks) const;

  std::vector<Node> nodes_;
  std::vector<Step> steps_;
};

}  // namespace headless
