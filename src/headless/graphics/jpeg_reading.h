#pragma once

// What the JPEG decoder makes of a file that libjpeg reads only in part, or not at all.

#include <string>

#include "headless/graphics/codec_errors.h"
#include "host/scope.h"

namespace headless {

/// Why the header could not be read, as a clause. Some files are sound, of a kind that libjpeg
/// does not decode, and saying that they are damaged would send the reader after a fault that is
/// not there.
/// The problem of a file of more scans than the reader takes in, which it reads only so far. Not
/// one of libjpeg's codes, which are never negative.
inline constexpr int kTooManyScans = -1;

std::string ProblemOfHeader(const JpegErrors& errors);
/// Why no row could be read.
std::string ProblemOfNoRows(const JpegErrors& errors);
/// Empty when the rows were read `whole` and nothing was amiss.
std::string ProblemOfRows(const JpegErrors& errors, bool whole);

/// Notes where the coded data ran out, or stopped at a marker. libjpeg goes on from there with
/// blank blocks, which show as grey and are no part of the picture.
class JpegDataEnd : Pinned {
 public:
  /// Before `jpeg_create_decompress`, and for as long as `jpeg` reads: takes over its client data
  /// and passes every message of `errors` on to their handler.
  JpegDataEnd(jpeg_decompress_struct& jpeg, JpegErrors& errors);

  /// How many of the output rows hold the picture, once the output size is known. Once the first
  /// scan of a progressive file is whole, every row has some of it, as each pass of an interlaced
  /// PNG covers the whole image.
  int RowsShown(const jpeg_decompress_struct& jpeg) const;

 private:
  static void Note(j_common_ptr jpeg, int level);

  bool reached_ = false;
  int scan_ = 0;
  JDIMENSION iMcuRow_ = 0;
  void (*passOn_)(j_common_ptr, int) = nullptr;
};

}  // namespace headless
