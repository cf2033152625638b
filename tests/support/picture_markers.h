#pragma once

// What cameras and other encoders add to their pictures, built by hand: Exif blocks and embedded
// colour profiles, in JPEG markers and PNG chunks.

#include <string>
#include <string_view>

namespace test {

/// TIFF data that holds only an orientation tag, in either byte order: what an eXIf chunk holds.
std::string ExifBlock(int orientation, bool bigEndian = false);
/// An APP1 marker with that block behind the Exif signature.
std::string ExifMarker(int orientation, bool bigEndian = false);
/// APP2 markers that carry an ICC profile, split into `pieces` of about one size.
std::string IccMarkers(std::string_view profile, int pieces = 1);
/// A JPEG with `markers` right after its start.
std::string WithMarkers(std::string jpeg, std::string_view markers);
/// A PNG with these chunks after its header.
std::string WithPngChunks(std::string png, std::string_view chunks);
/// A PNG with these chunks after its image data, just before its end.
std::string WithPngChunksAfterData(std::string png, std::string_view chunks);
std::string PngChunk(std::string_view type, std::string_view data);
std::string IccChunk(std::string_view profile);

/// The primaries of opRGB, whose green is far beyond sRGB's, with a gamma of 2.2.
std::string WideGamutProfile();
/// sRGB's primaries and white, with samples raised to `gamma` or else sRGB's own curve, under this
/// description: tools that keep linear light name such profiles after sRGB too.
std::string SrgbProfile(std::string_view description, double gamma = 0);
/// A grey profile whose samples are raised to `gamma`, as a press profile's dot gain darkens them,
/// with these four bytes in its header's rendering intent field: scanners write some that are out
/// of range.
std::string GrayProfile(double gamma, std::string_view intent);
/// The same as a PNG's cHRM and gAMA chunks.
std::string WideGamutChunks();

}  // namespace test
