/*
 * Shows an HTML item in an iframe, either from its inline code or from a package that is unpacked
 * into the scripts folder. UnpackedStart has the package walk its items through an Unpacker, which
 * writes out the files and answers false on failure or cancellation, and then returns the start
 * page's address. Errors are noted on the output folders, and the address is then empty.
 */
#include "headless/html/web_content.h"

#include <algorithm>

#include "headless/html/boxes.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/package_library.h"
#include "host/progress.h"

namespace headless {
namespace {

// An absolute path fails, and so does one with a .. step anywhere: a/../b is refused although it
// would end up inside.
bool StaysInFolder(const LXFile& path) {
  return path.HasPath() && !path.IsAbsolute() && std::ranges::count(path.Components(), u"..") == 0;
}

class Unpacker final : public zql::PackageAccess::ItemCallback {
 public:
  Unpacker(zql::PackageReader& package, LXFile folder)
      : package_(package), folder_(std::move(folder)) {}

  bool OnItem(WideView path) override {
    // Asked before each item, so a cancelled export keeps its own code instead of the package
    // error.
    result_ = host::CheckCancelled();
    if (result_ == kSuccess && !Unpack(path)) result_ = kPackageItemError;
    return result_ == kSuccess;
  }

  ErrorCode Result() const { return result_; }

 private:
  bool Unpack(WideView path) {
    // Folder entries need no work, as each file's parent folder is created with it.
    if (path.ends_with(u'/')) return true;
    const LXFile file = folder_ / path;
    if (!StaysInFolder(LXFile(path)) || !host::Files().CreateFolder(file.Parent())) return false;
    const auto from = package_.OpenItem(path);
    const auto to = host::Files().OpenWrite(file);
    return from && to && CopyStream(*from, *to) && to->Close();
  }

  zql::PackageReader& package_;
  LXFile folder_;
  ErrorCode result_ = kSuccess;
};

/// A package that cannot be unpacked, or that lacks its start page, fails the export and is named,
/// so that the user knows which file to mend.
WideString UnpackedStart(OutputFolders& folders, const LXFile& file, const WideString& start) {
  const WideString name = folders.NewName(HtmlFolder::kScripts);
  const auto package = host::Packages().OpenPackage(file);
  ErrorCode result = kPackageItemError;
  if (package && StaysInFolder(LXFile(start))) {
    const LXFile folder = folders.Prepare(HtmlFolder::kScripts, name);
    Unpacker unpacker(*package, folder);
    if (package->WalkItems(unpacker) && (folder / start).IsFile()) {
      return folders.Address(HtmlFolder::kScripts, name + u'/' + start);
    }
    if (unpacker.Result() != kSuccess) result = unpacker.Result();
  }
  // The package error is tied to the file's path; a cancellation passes as it is.
  folders.Note(result == kPackageItemError ? ErrorUtils::TWFailWithSubject(result, file.Path())
                                           : result);
  return {};
}

}  // namespace

void AddWebContent(HtmlArticle& article, const Node& item, CHTMLNode& content) {
  const Html& html = *item.As<Html>();
  const LXFile package = article.document.Resolve(html.package);
  if (html.code.empty() && !package.IsFile()) return;

  CHTMLNode& frame = AddElement(content, u"iframe",
                                {{u"style", PlaceStyle(InBox(item, item.properties->bounds))}});
  // Inline code wins over a package when an item has both.
  if (!html.code.empty()) return frame.SetAttribute(u"srcdoc", html.code);
  frame.SetAttribute(u"src", article.WriteOnce(item, ItemFile::kContent, HtmlFolder::kScripts, [&] {
    return UnpackedStart(article.folders, package, html.start);
  }));
}

}  // namespace headless
