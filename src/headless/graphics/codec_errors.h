#pragma once

// libpng and libjpeg leave a failing call by `longjmp`.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>

// These need <cstdio> before them.
#include <jpeglib.h>
// And this one <jpeglib.h>.
#include <jerror.h>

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

/// Makes libjpeg print nothing, keep what went wrong, and jump to `exit` on an error.
struct JpegErrors : jpeg_error_mgr {
  JpegErrors() {
    jpeg_std_error(this);
    error_exit = [](j_common_ptr jpeg) {
      static_cast<JpegErrors*>(jpeg->err)->KeepProblem(jpeg);
      Leave(jpeg->err);
    };
    emit_message = [](j_common_ptr jpeg, int level) {
      auto& errors = *static_cast<JpegErrors*>(jpeg->err);
      if (level < 0 && errors.num_warnings++ == 0) errors.KeepProblem(jpeg);
    };
    output_message = [](j_common_ptr) {};
  }

  [[noreturn]] static void Leave(jpeg_error_mgr* errors) {
    std::longjmp(static_cast<JpegErrors*>(errors)->exit, 1);
  }

  /// Keeps a problem of the reader's own, which libjpeg's warnings that follow leave as it is.
  void KeepOwnProblem(int code, std::string text) {
    problem = code;
    problemText = std::move(text);
    ++num_warnings;
  }

  std::jmp_buf exit;
  /// The error that ended the work, or else the first warning: its code and libjpeg's text.
  int problem = 0;
  std::string problemText;

 private:
  void KeepProblem(j_common_ptr jpeg) {
    char text[JMSG_LENGTH_MAX] = {};
    format_message(jpeg, text);
    problem = msg_code;
    problemText = text;
  }
};

}  // namespace headless
