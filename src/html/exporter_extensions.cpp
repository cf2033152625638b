/*
 * Answers the exporter's questions during an export from the running session.
 * ConfigureExporterOptions comes first and picks up the session that the other methods rely on.
 * BeginLayouts then stores the file name and sets up the progress bar, which each BeginLayout and
 * EndLayout moves on by one step. The item methods pass their work to the session's overlay
 * objects and multi-state registry, while fonts and folders go back to the caller through the live
 * export result.
 */
#include "html/exporter_extensions.h"

#include "host/html_effects.h"
#include "host/translation.h"
#include "html/exporter_options.h"
#include "html/item_questions.h"
#include "native/link_urls.h"

namespace brod {
namespace {

constexpr WideView kProcessingLayouts = u"kBrodProgress_ProcessingLayouts";
// BeginLayout and EndLayout take one step each. Three layouts give a length of 3 * 2 + 2 = 8, so
// the bar stands at 6 after the last one and leaves two steps for the closing work.
constexpr std::int64_t kStepsPerLayout = 2;
constexpr std::int64_t kClosingSteps = 2;

// The resources folder is not among these, because ExportLayoutHtml records it itself once the
// export has succeeded.
constexpr HtmlFolder kRecordedFolders[] = {
    HtmlFolder::kImages,      HtmlFolder::kFonts, HtmlFolder::kScripts, HtmlFolder::kVectorImages,
    HtmlFolder::kStyleSheets, HtmlFolder::kAudio, HtmlFolder::kVideo};

constexpr WideView kDefaultStyleSheetName = u"qlm_default.css";
constexpr WideView kDefaultStyleSheet[] = {u"a {", u"\tcolor: inherit;",
                                           u"\ttext-decoration: none;", u"}"};

constexpr WideView kClassAttribute = u"class";

/// The node itself, or else the first one below it, that plays a sound or a movie.
Loom::CHTMLNode* FindMediaElement(Loom::CHTMLNode& node) {
  if (node.GetType() == Loom::NodeType::kAudio || node.GetType() == Loom::NodeType::kVideo) {
    return &node;
  }
  // The search goes depth first, so the element found is the first in document order.
  for (const Loom::NodePtr& child : node.GetChildren()) {
    if (Loom::CHTMLNode* found = FindMediaElement(*child)) return found;
  }
  return nullptr;
}

// An element that already has a class counts as dealt with and is passed over. Only the first
// media element below each child of the list is looked at.
Loom::CHTMLNode* FindMediaElementWithoutClass(const Loom::CHTMLNode& list) {
  for (const Loom::NodePtr& node : list.GetChildren()) {
    Loom::CHTMLNode* element = FindMediaElement(*node);
    if (element && element->GetAttribute(kClassAttribute).empty()) return element;
  }
  return nullptr;
}

}  // namespace

void QLMLoomExtensions::ConfigureExporterOptions(HtmlExportOptions& options) {
  // The session is looked up once and then held, so it stays alive as long as this object does.
  if (!callback_) callback_ = CallbackOf(*this);
  options = callback_ ? MakeExporterOptions(callback_->GetExportOptions(),
                                            callback_->GetLiveExportOptions(),
                                            callback_->GetArticleName())
                      : MakeExporterOptions({}, {}, {});
}

void QLMLoomExtensions::BeginLayouts(const IDocument& document, WideView htmlFileName) {
  if (!callback_) return;
  // EndExport reads this name back from the same export data to name the OPF file and to fill it.
  Query<brod_loom::IBrodLoomExportData>(this)->SetHtmlFileName(htmlFileName);

  if (callback_->GetExportOptions().ShowProgressBar) {
    const std::vector<WideString>& names = callback_->GetLayoutNames();
    // An empty list of names means that every layout is written, so the document's own list is
    // counted instead.
    const std::int64_t count =
        names.empty() ? std::ssize(document.GetLayouts()) : std::ssize(names);
    progress_.emplace(kProcessingLayouts, count * kStepsPerLayout + kClosingSteps);
    layoutIndex_ = 0;
    progressStep_ = 0;
  }
  // CollectExportedFiles marks a file as not worth compressing only when it lies in a recorded
  // video, audio or image folder. Without the switch these folders stay unrecorded here.
  if (callback_->Switches().ShouldAvoidUnnecessaryCompression) {
    for (const HtmlFolder folder : kRecordedFolders) {
      callback_->GetLiveExportOptions().ExporterFolders[folder] = Exporter()->GetFolder(folder);
    }
  }
}

void QLMLoomExtensions::BeginLayout() {
  if (!progress_) return;
  const std::vector<WideString>& names = callback_->GetLayoutNames();
  // Names are matched to layouts by the order of the calls alone, so the list must be in the order
  // of writing. When it is empty or used up, the general text is shown.
  const WideView name = layoutIndex_ < names.size() ? WideView(names[layoutIndex_++]) : WideView();
  progress_->SetTaskText(name.empty() ? WideString(kProcessingLayouts)
                                      : host::Translate(u"kBrodProgress_LayoutWithName", {name}));
  progress_->SetPosition(++progressStep_);
}

void QLMLoomExtensions::EndLayout() {
  if (progress_) progress_->SetPosition(++progressStep_);
}

HtmlExportMode QLMLoomExtensions::GetItemExportMode(const HtmlItemRecord& record) {
  // The test for overlay generation stands first because it also rules out a missing session, for
  // which there would be no objects to ask.
  const bool isObject = IsOverlayGenerationOn(*this) && record.type == HtmlItemType::kMedia &&
                        callback_->Objects().HasItemObject(record.item);
  return isObject ? HtmlExportMode::kObject : HtmlExportMode::kDefault;
}

bool QLMLoomExtensions::CreateObjectNodes(UIDRef item, Loom::CHTMLNode& list) {
  return callback_ && callback_->Objects().CreateOverlayObjectNode(item, list);
}

void QLMLoomExtensions::ApplyItemObjectClass(UIDRef item, Loom::CHTMLNode& list) {
  // No text at all means that the item has no object, and its nodes stay untouched. An empty text
  // still lets a video lose its attributes below, but sets no class.
  const auto className = callback_ ? callback_->Objects().FindItemObjectText(item) : std::nullopt;
  Loom::CHTMLNode* element = className ? FindMediaElementWithoutClass(list) : nullptr;
  if (!element) return;

  // The viewer's skin and effects take the place of these.
  if (element->GetType() == Loom::NodeType::kVideo) {
    element->RemoveAttribute(u"controls");
    element->RemoveAttribute(u"autoplay");
  }
  // A class equal to the exporter's own name for the item is not written to the element.
  if (!className->empty() && *className != Exporter()->GetClassName(item)) {
    element->SetAttribute(kClassAttribute, *className);
  }
}

ErrorCode QLMLoomExtensions::AddDefaultStyleSheet() {
  // The sheet is linked only after it has been written, so a failure leaves no link to a file that
  // is not there.
  BROD_TRY(Exporter()->WriteTextFile(HtmlFolder::kStyleSheets, kDefaultStyleSheetName,
                                     kDefaultStyleSheet));
  Exporter()->LinkStyleSheet(kDefaultStyleSheetName);
  return kSuccess;
}

void QLMLoomExtensions::CollectFonts() {
  if (!callback_) return;
  for (const HtmlFont& font : Exporter()->GetFonts()) {
    // Skipped fonts are left out of the result, but missing ones are reported with their cause.
    if (font.skipped) continue;
    callback_->GetLiveExportOptions().Fonts.push_back({.name = font.name,
                                                       .file = font.file,
                                                       .missing = font.missing,
                                                       .restricted = !font.embeddable,
                                                       .cause = font.failure});
  }
}

void QLMLoomExtensions::AdjustResourcePath(WideString& path) {
  // A file on the designer's disk means nothing to a viewer: a document or an HTML file stands for
  // its article, as in the other formats.
  if (ClassifyLinkUrl(path, {})) return;
  // In a publication that folder lies beside the article's, not in it.
  if (ToLower(path).starts_with(u"htmlresources/")) path.insert(0, u"../");
}

void QLMLoomExtensions::AddStyleProperties(UIDRef item, Loom::CHTMLNode& region) {
  if (callback_ && region.GetName() == Loom::kPartitionGroupBlock) {
    callback_->MultiStates().AddCrossFadeTransitions(item, region);
  }
}

bool QLMLoomExtensions::HasGoToStateAction(UIDRef button, std::uint32_t actionCount) {
  // With two or more actions the answer is no, even if one of them goes to a state.
  return IsOverlayGenerationOn(*this) && actionCount <= 1 &&
         GetGoToStateTarget(button, StateChanges::kGoToState);
}

bool QLMLoomExtensions::AddCrossFadeOpacity(UIDRef state, Loom::CHTMLNode& rule, bool opaque) {
  return callback_ && callback_->MultiStates().AddCrossFadeOpacity(state, rule, opaque);
}

void QLMLoomExtensions::WriteActiveStateEffects(UIDRef object, StateIndex state,
                                                Loom::CHTMLNode& effect) {
  if (callback_) callback_->MultiStates().WriteActiveStateEffects(object, state, effect);
}

}  // namespace brod
