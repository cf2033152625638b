#include "headless/html/web_content.h"

#include <algorithm>

#include "headless/html/boxes.h"
#include "host/file_system.h"
#include "host/package_library.h"

namespace headless {
namespace {

bool StaysInFolder(const LXFile& path) {
  return path.HasPath() && !path.IsAbsolute() && std::ranges::count(path.Components(), u"..") == 0;
}

class Unpacker final : public zql::PackageAccess::ItemCallback {
 public:
  Unpacker(zql::PackageReader& package, LXFile folder)
      : package_(package), folder_(std::move(folder)) {}

  bool OnItem(WideView path) override {
    if (path.ends_with(u'/')) return true;
    const LXFile file = folder_ / path;
    if (!StaysInFolder(LXFile(path)) || !host::Files().CreateFolder(file.Parent())) return false;
    const auto from = package_.OpenItem(path);
    const auto to = host::Files().OpenWrite(file);
    return from && to && CopyStream(*from, *to) && to->Close();
  }

 private:
  zql::PackageReader& package_;
  LXFile folder_;
};

WideString UnpackedStart(OutputFolders& folders, const LXFile& file, const WideString& start) {
  const WideString name = folders.NewName(HtmlFolder::kScripts);
  const auto package = host::Packages().OpenPackage(file);
  if (package && StaysInFolder(LXFile(start))) {
    Unpacker unpacker(*package, folders.Prepare(HtmlFolder::kScripts, name));
    if (package->WalkItems(unpacker))
      return folders.Address(HtmlFolder::kScripts, name + u'/' + start);
  }
  folders.Note(kPackageItemError);
  return {};
}

}  // namespace

void AddWebContent(HtmlArticle& article, const Node& item, CHTMLNode& content) {
  const Html& html = *item.As<Html>();
  const LXFile package = article.document.Resolve(html.package);
  if (html.code.empty() && !package.IsFile()) return;

  CHTMLNode& frame = AddElement(content, u"iframe",
                                {{u"style", PlaceStyle(InBox(item, item.properties->bounds))}});
  if (!html.code.empty()) return frame.SetAttribute(u"srcdoc", html.code);
  frame.SetAttribute(u"src", article.WriteOnce(item, ItemFile::kContent, HtmlFolder::kScripts, [&] {
    return UnpackedStart(article.folders, package, html.start);
  }));
}

}  // namespace headless
