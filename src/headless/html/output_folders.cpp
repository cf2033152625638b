/*
 * Maps each kind of output to a folder beside the HTML file, makes the folder when something is
 * put there, and gives out names and addresses for its files. Errors do not stop the caller: they
 * go through Note into one status, and the path is answered all the same.
 */
#include "headless/html/output_folders.h"

#include "host/file_system.h"
#include "host/uri.h"

namespace headless {
namespace {

constexpr std::pair<HtmlFolder, WideView> kFolderNames[] = {
    {HtmlFolder::kImages, u"image"},    {HtmlFolder::kFonts, u"font"},
    {HtmlFolder::kScripts, u"script"},  {HtmlFolder::kVectorImages, u"vector"},
    {HtmlFolder::kStyleSheets, u"css"}, {HtmlFolder::kAudio, u"audio"},
    {HtmlFolder::kVideo, u"video"},
};

}  // namespace

// For a base name of "page", kImages gives "page-resources/image", while kRoot gives an empty
// path, which leaves Absolute at the HTML file's own folder.
KPath OutputFolders::Relative(HtmlFolder folder) const {
  if (folder == HtmlFolder::kRoot) return {};
  KPath resources(htmlFile_.BaseName() + u"-resources");
  for (const auto& [named, name] : kFolderNames) {
    if (named == folder) return resources / name;
  }
  return resources;
}

LXFile OutputFolders::Prepare(HtmlFolder folder, WideView name) {
  if (!host::Files().CreateFolder(Absolute(folder))) Note(kFailure);
  return Absolute(folder) / name;
}

LXFile OutputFolders::Write(HtmlFolder folder, WideView name, std::string_view bytes) {
  LXFile file = Prepare(folder, name);
  if (!host::WriteFile(file, bytes)) Note(kFailure);
  return file;
}

// A folder's count starts at 0 in the map and is raised before use, so the first number is 1.
// Files already on disk are not looked at.
WideString OutputFolders::NewName(HtmlFolder folder) {
  return Relative(folder).Name() + u'-' + IntegerText(++namesGiven_[folder]);
}

WideString OutputFolders::Address(HtmlFolder folder, WideView name) const {
  return EncodeURIPath((Relative(folder) / name).Path());
}

void OutputFolders::Note(ErrorCode code) {
  if (status_ == kSuccess) status_ = code;
}

}  // namespace headless
