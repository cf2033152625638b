#include "headless/graphics/ink_table.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <utility>

#include "headless/graphics/samples.h"
#include "headless/workers/work_pool.h"

namespace headless {
namespace {

/// As many nodes along each ink as Little CMS puts in its own tables of four channels.
constexpr int kNodes = 17;
constexpr int kCells = kNodes - 1;
constexpr int kInks = 4;
/// Neighbouring nodes along yellow, magenta, cyan and black.
constexpr int kYellowStride = 1;
constexpr int kMagentaStride = kNodes;
constexpr int kCyanStride = kNodes * kNodes;
constexpr int kBlackStride = kNodes * kNodes * kNodes;
constexpr std::int32_t kFullNode = 0xFFFF;

/// The corners that each path passes, from the lowest, by which inks are furthest along:
/// bit 1 for cyan before magenta, 2 for magenta before yellow, 4 for cyan before yellow. Two of
/// the eight cannot be, and hold any path.
constexpr int kC = kCyanStride, kM = kMagentaStride, kY = kYellowStride;
constexpr std::array<std::array<int, 3>, 8> kPaths = {{
    {kY, kY + kM, kY + kM + kC},  // yellow, magenta, cyan
    {kY, kY + kC, kY + kC + kM},  // yellow, cyan, magenta
    {kM, kM + kY, kM + kY + kC},  // magenta, yellow, cyan
    {kC, kC + kM, kC + kM + kY},
    {kC, kC + kM, kC + kM + kY},
    {kC, kC + kY, kC + kY + kM},  // cyan, yellow, magenta
    {kM, kM + kC, kM + kC + kY},  // magenta, cyan, yellow
    {kC, kC + kM, kC + kM + kY},  // cyan, magenta, yellow
}};

/// The 16-bit sample of a node along one ink.
std::uint16_t NodeSample(int node) {
  return static_cast<std::uint16_t>((node * kFullNode + kCells / 2) / kCells);
}

using Samples = std::int32_t __attribute__((vector_size(16)));

/// The nearest 8-bit samples, of values that interpolation may have taken a little out of range.
template <class Vector>
Samples ToBytes(Vector values) {
  const Vector rounded = values + 0.5F;
  const Vector clamped = rounded < 0.0F ? 0.0F : rounded > kFullSample ? kFullSample : rounded;
  return __builtin_convertvector(clamped, Samples);
}

}  // namespace

std::shared_ptr<const InkTable> InkTable::Build(void* profile, WorkPool* helpers) {
  using ProfileHandle = std::unique_ptr<void, decltype(&cmsCloseProfile)>;
  const ProfileHandle srgb(cmsCreate_sRGBProfile(), cmsCloseProfile);
  // The nodes are few, so each is worked out through the whole of the profile, unoptimised. Without
  // a cache, the transform keeps nothing of one call for the next, and threads may share it.
  const std::unique_ptr<void, decltype(&cmsDeleteTransform)> transform(
      cmsCreateTransform(profile, TYPE_CMYK_16_REV, srgb.get(), TYPE_RGB_16, INTENT_PERCEPTUAL,
                         cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE),
      cmsDeleteTransform);
  if (!transform) return nullptr;

  constexpr int kNodeCount = kNodes * kNodes * kNodes * kNodes;
  std::vector<std::array<std::uint16_t, kInks>> inks;
  inks.reserve(kNodeCount);
  for (int black = 0; black < kNodes; ++black) {
    for (int cyan = 0; cyan < kNodes; ++cyan) {
      for (int magenta = 0; magenta < kNodes; ++magenta) {
        for (int yellow = 0; yellow < kNodes; ++yellow) {
          inks.push_back(
              {NodeSample(cyan), NodeSample(magenta), NodeSample(yellow), NodeSample(black)});
        }
      }
    }
  }
  std::vector<std::array<std::uint16_t, 3>> colors(kNodeCount);
  // One band of nodes for each step of black.
  RunInBands(helpers, kNodes, 1, [&](int first, int end) {
    const std::size_t at = std::size_t(first) * kBlackStride;
    cmsDoTransform(transform.get(), &inks[at], &colors[at], (end - first) * kBlackStride);
  });

  std::shared_ptr<InkTable> table(new InkTable);
  table->nodes_.reserve(kNodeCount);
  const auto toSample = [](std::uint16_t value) { return float(value) * kFullSample / kFullNode; };
  for (const auto& [red, green, blue] : colors) {
    table->nodes_.push_back(Node{toSample(red), toSample(green), toSample(blue), 0});
  }
  for (int sample = 0; sample <= kFullSample; ++sample) {
    // The last node ends the last cell rather than starting one of its own.
    const int node = std::min(sample * kCells / kFullSample, kCells - 1);
    const int past = sample * kCells - node * kFullSample;
    table->steps_.push_back({node, static_cast<float>(past) / kFullSample});
  }
  return table;
}

std::uint32_t InkTable::Convert(std::uint32_t inks) const {
  const Step& cyan = steps_[inks & kFullSample];
  const Step& magenta = steps_[inks >> 8 & kFullSample];
  const Step& yellow = steps_[inks >> 16 & kFullSample];
  const Step& black = steps_[inks >> 24];
  const Node* low = &nodes_[black.node * kBlackStride + cyan.node * kCyanStride +
                            magenta.node * kMagentaStride + yellow.node * kYellowStride];

  // The tetrahedron of the cell that holds the colour: its path goes from the lowest corner along
  // the ink that is furthest towards its next node first, then the second. Found without branches,
  // which a photograph's inks would mispredict half the time.
  const float wc = cyan.weight, wm = magenta.weight, wy = yellow.weight;
  const int path = (wc >= wm ? 1 : 0) | (wm >= wy ? 2 : 0) | (wc >= wy ? 4 : 0);
  const float w0 = std::max({wc, wm, wy});
  const float w2 = std::min({wc, wm, wy});
  const float w1 = wc + wm + wy - w0 - w2;
  const auto& steps = kPaths[path];
  const auto inPlane = [&](const Node* corner) {
    const Node base = corner[0];
    const Node first = corner[steps[0]];
    const Node second = corner[steps[1]];
    const Node third = corner[steps[2]];
    return base + w0 * (first - base) + w1 * (second - first) + w2 * (third - second);
  };
  const Node lower = inPlane(low);
  const Node upper = inPlane(low + kBlackStride);
  const auto samples = ToBytes(lower + black.weight * (upper - lower));
  return PackPixel(samples[0], samples[1], samples[2]);
}

void InkTable::ConvertRow(std::span<std::uint32_t> row) const {
  for (std::uint32_t& pixel : row) pixel = Convert(pixel);
}

}  // namespace headless
