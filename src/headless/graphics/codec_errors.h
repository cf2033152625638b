#pragma once

// libpng and libjpeg leave a failing call by `longjmp`.

#include <png.h>

#include <csetjmp>
#include <cstdio>

// This one needs <cstdio> before it.
#include <jpeglib.h>

namespace headless {

/// False when the codec jumps to `exit` during `calls`, which must own nothing with a destructor.
template <class Calls>
[[nodiscard]] bool RunCodec(std::jmp_buf& exit, Calls calls) {
  if (setjmp(exit) != 0) return false;
  calls();
  return true;
}

// With these, libpng prints nothing, and jumps to `png_jmpbuf` on an error.
[[noreturn]] inline void LeavePng(png_structp png, const char* /*message*/) { png_longjmp(png, 1); }
inline void IgnorePngWarning(png_structp /*png*/, const char* /*message*/) {}

/// Makes libjpeg print nothing, and jump to `exit` on an error.
struct JpegErrors : jpeg_error_mgr {
  JpegErrors() {
    jpeg_std_error(this);
    error_exit = [](j_common_ptr jpeg) { Leave(jpeg->err); };
    output_message = [](j_common_ptr) {};
  }

  [[noreturn]] static void Leave(jpeg_error_mgr* errors) {
    std::longjmp(static_cast<JpegErrors*>(errors)->exit, 1);
  }

  std::jmp_buf exit;
};

}  // namespace headless
