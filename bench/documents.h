#pragma once

#include <string>

/// Each function writes a document of 768 x 1024 points, with the files that it links, into the
/// working folder, and throws when it cannot.
namespace bench {

/// The words of a page's two columns of text, which differ from page to page.
std::string PageText(int page);

/// Each page has a photograph of its own (`photographN.jpg`, from 0) above two columns of text.
void WritePhotographDocument(const std::string& name, int pages);

/// Each page has text and 20 overlays: slideshows, their buttons, links and web views.
void WriteOverlayDocument(const std::string& name, int pages);

/// One page plays `video`, which is 1 GiB of noise.
void WriteVideoDocument(const std::string& name, const std::string& video);

}  // namespace bench
