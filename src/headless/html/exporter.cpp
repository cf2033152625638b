/*
 * Writes a document as an XHTML page with a style sheet and resource files. An export first clears
 * what the previous one left, then builds the page and the style sheet in memory between the start
 * and end events, and writes both out afterwards. Handlers and extensions may call back into the
 * exporter meanwhile, so its folders and lists have to be reset before they run.
 */
#include "headless/html/exporter.h"

#include "headless/html/layout_writer.h"
#include "headless/html/no_extensions.h"
#include "headless/html/node_writing.h"
#include "host/file_system.h"

namespace headless {
namespace {

constexpr WideView kXhtmlNamespace = u"http://www.w3.org/1999/xhtml";
constexpr WideView kStyleSheetName = u"layout.css";

}  // namespace

ErrorCode HtmlExporter::Export(ITWStream& stream, IDocument& document) {
  // The output folders are derived from the stream's file, so without a path there is nowhere to
  // write, and nothing may be removed.
  if (!stream.File().HasPath()) return kFailure;
  folders_ = OutputFolders(stream.File());
  if (!host::Files().Remove(folders_.Absolute(HtmlFolder::kResources))) return kFailure;
  styleSheets_.clear();
  fonts_.clear();
  classNames_.clear();

  // Declared before the article, which may hold a reference to it until the export ends.
  NoExtensions none(*this);
  const auto extensions = Query<IQLMLoomExtensions>(this);
  HtmlArticle article{Document::Of(document), extensions ? *extensions : none, folders_};
  HtmlExportContext context(*this, article);

  CHTMLNode page;
  CHTMLNode& html = AddElement(page, u"html", {{u"xmlns", WideString(kXhtmlNamespace)}});
  // Added now so that it precedes the body, but filled at the end, when the linked style sheets
  // are known.
  CHTMLNode& head = AddElement(html, u"head");
  auto templates = std::make_unique<CHTMLNode>();

  article.extensions.ConfigureExporterOptions(article.options);
  context.GatherHandlers();
  article.extensions.BeginLayouts(document, folders_.HtmlFile().Name());
  context.Send(kLoomEventExportStart);
  // The result is noted instead of returned, so that the end event is sent even after a failed
  // build.
  folders_.Note(Build(article, context, AddElement(html, u"body"), *templates));
  context.Send(kLoomEventExportEnd);
  BROD_TRY(folders_.Status());

  if (host::HtmlUtils().WritesPageTemplates()) article.styleSheet.Append(std::move(templates));
  folders_.Write(HtmlFolder::kStyleSheets, kStyleSheetName, StyleSheetText(article.styleSheet));
  // Linked after the sheets that were named during the export, so its rules win over theirs at
  // equal specificity. The head must be filled after this, or the link would be lacking.
  LinkStyleSheet(kStyleSheetName);
  FillHead(document, head);
  if (!WriteXhtml(page, stream)) folders_.Note(kFailure);
  return folders_.Status();
}

ErrorCode HtmlExporter::Build(HtmlArticle& article, HtmlExportContext& context, CHTMLNode& body,
                              CHTMLNode& templates) {
  BROD_TRY(
      LayoutWriter(article, context, templates).Write(SelectedLayouts(article.document), body));
  BROD_TRY(article.extensions.AddDefaultStyleSheet());
  // The layouts must have been written by now, since they tell the font set which fonts and
  // characters are used. CollectFonts comes later, when GetFonts has its answer.
  fonts_ = article.fonts.Write(article.options, folders_, article.styleSheet);
  BROD_TRY(folders_.Status());
  article.extensions.CollectFonts();
  return kSuccess;
}

std::vector<DocumentLayout> HtmlExporter::SelectedLayouts(const IDocument& document) const {
  const std::vector<DocumentLayout>& all = document.GetLayouts();
  if (selected_.empty()) return all;
  std::vector<DocumentLayout> layouts;
  // Indexes out of range and repeated ones are dropped: of three layouts, a selection of 2, 0, 2,
  // 9 gives the third and then the first.
  std::set<std::size_t> seen;
  for (const std::size_t index : selected_) {
    if (index < all.size() && seen.insert(index).second) layouts.push_back(all[index]);
  }
  return layouts;
}

void HtmlExporter::FillHead(const IDocument& document, CHTMLNode& head) const {
  const WideString& title = document.GetInfo().title;
  AddText(AddElement(head, u"title"), title.empty() ? document.GetFile().BaseName() : title);
  for (const WideString& name : styleSheets_) {
    AddElement(head, u"link",
               {{u"rel", u"stylesheet"},
                {u"type", u"text/css"},
                {u"href", folders_.Address(HtmlFolder::kStyleSheets, name)}});
  }
}

ErrorCode HtmlExporter::WriteTextFile(HtmlFolder folder, WideView name,
                                      std::span<const WideView> lines) {
  std::string text;
  for (const WideView line : lines) text += ToUtf8(line) + '\n';
  folders_.Write(folder, name, text);
  return folders_.Status();
}

WideString HtmlExporter::GetClassName(UIDRef item) const {
  const auto found = classNames_.find(item);
  return found == classNames_.end() ? WideString() : found->second;
}

}  // namespace headless
