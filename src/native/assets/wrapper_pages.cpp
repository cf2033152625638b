/*
 * Puts a body between a fixed start and end and writes the result as one UTF-8 page; a picture is
 * first turned into such a body.
 */
#include "native/assets/wrapper_pages.h"

#include "host/file_system.h"
#include "host/uri.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

// The charset declared here has to match the encoding in which the page is written.
constexpr std::string_view kPageStart =
    R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" )"
    R"("http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />
</head>
<body topmargin="0" bottommargin="0" leftmargin="0" rightmargin="0" >
)";

constexpr std::string_view kPageEnd = R"(
</body>
</html>
)";

}  // namespace

ErrorCode WriteHtmlWrapperPage(const LXFile& file, WideView body) {
  const std::string page = std::string(kPageStart).append(ToUtf8(body)).append(kPageEnd);
  return host::WriteFile(file, page) ? kSuccess : kCannotWriteFileErr;
}

ErrorCode WriteImageWrapperPage(const LXFile& file, WideView imageName, const PixelSize& size) {
  // Encoding keeps a space or a quote in the name from breaking the attribute. It also turns "/"
  // into "%2F", so a path would not work here.
  return WriteHtmlWrapperPage(file, u"<img src=\"" + EncodeURIComponent(imageName) +
                                        u"\" width=\"" + IntegerText(size.width) + u"\" height=\"" +
                                        IntegerText(size.height) + u"\" />");
}

}  // namespace brod
