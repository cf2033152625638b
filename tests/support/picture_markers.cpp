/*
 * Builds metadata as byte strings and splices it into finished pictures. Marker and PngChunk put
 * the JPEG or PNG framing around a payload, which comes from ExifBlock or from a colour profile.
 * Little CMS makes the profiles in memory, and Saved turns each into bytes and closes it. The
 * functions that insert use fixed offsets, so they need a picture with the usual start and end.
 */
#include "support/picture_markers.h"

#include <lcms2.h>
#include <zlib.h>

#include "support/placeholders.h"

namespace test {
namespace {

/// White, red, green and blue, as x and y.
constexpr double kWideGamutChromaticities[] = {0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06};
// PNG stores chromaticities and gamma as integers scaled by this: 0.3127 becomes 31270.
constexpr double kPngUnits = 100'000;

// Byte offset of the rendering intent in an ICC header.
constexpr std::size_t kIntentField = 64;
constexpr std::size_t kPngSignatureSize = 8;
// Length and type, then the 13 data bytes of IHDR, then the checksum. With the signature, new
// chunks go in at byte 33.
constexpr std::size_t kPngHeaderChunkSize = 8 + 13 + 4;
// IEND has no data, so it is only length, type and checksum.
constexpr std::size_t kPngEndChunkSize = 8 + 4;

// Takes the most significant byte first, so 258 in two bytes gives 01 02. Higher bytes that do not
// fit are dropped.
std::string BigEndian(std::uint32_t value, int size) {
  std::string bytes;
  for (int at = size - 1; at >= 0; --at) bytes.push_back(static_cast<char>(value >> (8 * at)));
  return bytes;
}

std::string Number(std::uint32_t value, int size, bool bigEndian) {
  std::string bytes = BigEndian(value, size);
  return bigEndian ? bytes : std::string(bytes.rbegin(), bytes.rend());
}

// The length field counts its own two bytes but not the two of the marker code: a payload of 10
// bytes is written as 12. A payload can therefore have at most 65,533 bytes.
std::string Marker(int code, std::string_view payload) {
  return std::string("\xFF") + static_cast<char>(code) +
         BigEndian(static_cast<std::uint32_t>(payload.size() + 2), 2) + std::string(payload);
}

/// Takes the profile over.
std::string Saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  // Without a buffer this call only reports the size needed; the second one writes the bytes.
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

}  // namespace

std::string ExifBlock(int orientation, bool bigEndian) {
  const auto number = [&](std::uint32_t value, int size) { return Number(value, size, bigEndian); };
  // One directory entry: tag, type 3 for a 16-bit number, a count of one, and the value. The value
  // field is four bytes wide and filled from its start in both byte orders, so the padding follows
  // the number.
  const std::string entry = number(0x0112, 2) + number(3, 2) + number(1, 4) +
                            number(static_cast<std::uint32_t>(orientation), 2) + number(0, 2);
  // The 8 is the offset of the directory, right behind this header of eight bytes. The zero at the
  // end says that no other directory follows.
  return std::string(bigEndian ? "MM" : "II") + number(42, 2) + number(8, 4) + number(1, 2) +
         entry + number(0, 4);
}

std::string ExifMarker(int orientation, bool bigEndian) {
  // The explicit length keeps the two null bytes, which a plain literal would lose.
  return Marker(0xE1, std::string("Exif\0\0", 6) + ExifBlock(orientation, bigEndian));
}

std::string IccMarkers(std::string_view profile, int pieces) {
  std::string markers;
  // Rounded up, so that the pieces cover the whole profile: 10 bytes in 3 pieces become 4, 4 and
  // 2.
  const std::size_t size = (profile.size() + pieces - 1) / pieces;
  for (int index = 0; index < pieces; ++index) {
    // Pieces are numbered from 1, and each also carries the total. Both are single bytes.
    const std::string head =
        std::string("ICC_PROFILE\0", 12) + static_cast<char>(index + 1) + static_cast<char>(pieces);
    markers += Marker(0xE2, head + std::string(profile.substr(index * size, size)));
  }
  return markers;
}

// The first two bytes are the start-of-image marker, which has to stay in front.
std::string WithMarkers(std::string jpeg, std::string_view markers) {
  return jpeg.insert(2, markers);
}

std::string WithPngChunks(std::string png, std::string_view chunks) {
  return png.insert(kPngSignatureSize + kPngHeaderChunkSize, chunks);
}

std::string WithPngChunksAfterData(std::string png, std::string_view chunks) {
  return png.insert(png.size() - kPngEndChunkSize, chunks);
}

std::string PngChunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  // The checksum covers type and data, but not the length.
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
  return BigEndian(static_cast<std::uint32_t>(data.size()), 4) + body +
         BigEndian(static_cast<std::uint32_t>(crc), 4);
}

std::string IccChunk(std::string_view profile) {
  // The profile's name, its closing null, and a zero for the compression method stand before the
  // zlib data.
  return PngChunk("iCCP", std::string("icc\0\0", 5) + Deflate(profile));
}

std::string WideGamutProfile() {
  const auto& xy = kWideGamutChromaticities;
  const cmsCIExyY white{xy[0], xy[1], 1};
  const cmsCIExyYTRIPLE primaries{{xy[2], xy[3], 1}, {xy[4], xy[5], 1}, {xy[6], xy[7], 1}};
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  // The profile keeps its own copy of the curve, so the one curve shared by all three channels is
  // freed once, before saving.
  cmsFreeToneCurve(curve);
  return Saved(profile);
}

std::string SrgbProfile(std::string_view description, double gamma) {
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  if (gamma > 0) {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    for (const auto tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
      cmsWriteTag(profile, tag, curve);
    }
    cmsFreeToneCurve(curve);
  }
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", std::string(description).c_str());
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  return Saved(profile);
}

std::string GrayProfile(double gamma, std::string_view intent) {
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  std::string bytes = Saved(cmsCreateGrayProfile(cmsD50_xyY(), curve));
  cmsFreeToneCurve(curve);
  // Patched in the saved bytes. Four bytes replace four, so the offsets behind them stay right.
  return bytes.replace(kIntentField, intent.size(), intent);
}

std::string WideGamutChunks() {
  std::string primaries;
  for (const double value : kWideGamutChromaticities) {
    primaries += BigEndian(static_cast<std::uint32_t>(value * kPngUnits + 0.5), 4);
  }
  // The gAMA chunk holds the inverse of the gamma, here 45455; adding 0.5 makes the cast round
  // instead of truncate.
  const auto gamma = static_cast<std::uint32_t>(kPngUnits / 2.2 + 0.5);
  return PngChunk("cHRM", primaries) + PngChunk("gAMA", BigEndian(gamma, 4));
}

}  // namespace test
