#pragma once

// The host's HTML library. One export runs like this (html_handlers.h has the events):
//
//   ConfigureExporterOptions; each handler's RegisterEvents; BeginLayouts; kLoomEventExportStart
//   for each layout: BeginLayout, its pages, EndLayout
//   AddDefaultStyleSheet; the fonts are written; CollectFonts; kLoomEventExportEnd
//   the style sheet and the HTML file are written, as the handlers and the extensions left them
//
// and for each page:
//
//   1. The item events, while the page's document (html_effects.h) is built.
//   2. Its effects and triggers, with HasGoToStateAction, AddCrossFadeOpacity and
//      WriteActiveStateEffects; then AddStyleProperties for each item.
//   3. kLoomEventDocumentComplete.
//   4. The content of each item's box, with GetItemExportMode, CreateObjectNodes,
//      ApplyItemObjectClass and AdjustResourcePath.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/document.h"
#include "host/html_dom.h"
#include "host/interactivity.h"
#include "host/stream.h"

/// For "a.xhtml", `kRoot` is its folder and `kResources` is "a-resources" in that. Each other one
/// lies directly in `kResources`, and exists only once something has been written there.
enum class HtmlFolder {
  kRoot = 0,
  kResources = 1,
  kImages = 5,
  kFonts = 6,
  kScripts = 7,
  kVectorImages = 8,
  kStyleSheets = 9,
  kAudio = 10,
  kVideo = 11,
};

enum class HtmlImageFormat { kAuto = 0, kJpeg = 1, kGif = 2, kPng = 3 };
enum class HtmlImageQuality { kLow = 0, kMedium = 1, kHigh = 2, kMaximum = 3 };
/// What becomes of a shape that CSS cannot draw.
enum class HtmlVectorFallback { kSvg = 0, kRaster = 1, kSvgAndRaster = 2 };

/// An option whose meaning only the host knows. Nothing stands for an empty text or list.
struct NumberedHtmlOption {
  int number = 0;
  std::optional<int> value;
};

struct HtmlExportOptions {
  /// In pixels per inch.
  std::uint32_t rasterResolution = 72;
  HtmlImageFormat rasterFormat = HtmlImageFormat::kAuto;
  HtmlImageQuality imageQuality = HtmlImageQuality::kHigh;
  bool ignoreItemImageSettings = false;
  HtmlVectorFallback vectorFallback = HtmlVectorFallback::kRaster;
  std::span<const NumberedHtmlOption> numbered;

  bool embedFonts = true;
  bool subsetFonts = true;
  /// By the IDPF algorithm, with the 20 bytes of `fontKey`.
  bool obfuscateFonts = false;
  std::string fontKey;
  /// Fonts that the publication brings, by name and address. They are referred to, not embedded.
  std::vector<std::pair<WideString, WideString>> globalFonts;
};

/// A font that the exported text uses.
struct HtmlFont {
  WideString name;
  /// Without a path unless the font was embedded.
  LXFile file;
  /// It is a global font, or no fonts were to be embedded.
  bool skipped = false;
  bool missing = false;
  /// Its licence allows embedding.
  bool embeddable = true;
  /// Not 0 when it could not be embedded for any other reason.
  std::int32_t failure = 0;
};

enum class HtmlItemType {
  kOther = 0,
  /// The frame of a movie or sound.
  kMedia = 10,
};

struct HtmlItemRecord {
  UIDRef item;
  HtmlItemType type = HtmlItemType::kOther;
};

enum class HtmlExportMode {
  /// A picture of the whole item. What it holds gets no events.
  kFlattened = 2,
  kDefault = 8,
  /// The nodes of `CreateObjectNodes`, to the last of which the library appends its own content as
  /// the fallback; when there are none, its own content alone.
  kObject = 12,
};

/// A plug-in declares a class with this implementation and its own `IQLMLoomExtensions`.
inline constexpr ImplementationID kLoomExporterImplementation{0x22101};

class ILoomExporter : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x22101};

  /// Indexes into `IDocument::GetLayouts`. With none, as at first, every layout is written; one
  /// that is repeated is written once.
  virtual void SelectLayouts(std::vector<std::size_t> layouts) = 0;

  /// Writes the layouts into `stream`, which it leaves open, and their files into the folders
  /// beside the stream's file, which it first empties of an earlier export's. Answers `kCancel`
  /// when the user stops it, the code of an extension that failed, or `kFailure`. The document
  /// stays as it was.
  virtual ErrorCode Export(ITWStream& stream, IDocument& document) = 0;

  // The rest answers from the start of an export on, and after it.

  /// The folder's full path; it need not exist yet.
  virtual LXFile GetFolder(HtmlFolder folder) const = 0;
  /// From `kRoot`.
  virtual KPath GetRelativeFolder(HtmlFolder folder) const = 0;
  /// Writes `lines` in UTF-8, each ended by a line feed, to the file `name` in `folder`, which it
  /// creates. A failure also fails the export.
  virtual ErrorCode WriteTextFile(HtmlFolder folder, WideView name,
                                  std::span<const WideView> lines) = 0;
  /// Links a file of `kStyleSheets` into the page, before the library's own style sheet.
  virtual void LinkStyleSheet(WideView name) = 0;

  /// Those that the export has written or skipped; empty until the fonts have been written.
  virtual std::vector<HtmlFont> GetFonts() const = 0;

  /// X_class, until `NameElement` gives another. Empty for an item that has not been written.
  virtual WideString GetClassName(UIDRef item) const = 0;
  /// Names the item's content. Its box, which places it on the page, keeps the class X_class.
  virtual void NameElement(UIDRef item, WideView name) = 0;
};

/// What the exporter asks of its own object, which need not have this interface.
class IQLMLoomExtensions : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40900};

  /// Sets the options before anything is written.
  virtual void ConfigureExporterOptions(HtmlExportOptions& options) = 0;
  /// Once, before the first layout; `htmlFileName` is the name of the page's file.
  virtual void BeginLayouts(const IDocument& document, WideView htmlFileName) = 0;
  /// Around each layout that is written.
  virtual void BeginLayout() = 0;
  virtual void EndLayout() = 0;

  /// For each item that no handler has entered among the context's item modes.
  virtual HtmlExportMode GetItemExportMode(const HtmlItemRecord& record) = 0;
  /// For an item of the mode `kObject`: may append nodes to `list`, and says whether it did.
  virtual bool CreateObjectNodes(UIDRef item, Loom::CHTMLNode& list) = 0;
  /// Then, with the item's finished content as the children of `list`. The library's `kAudio` and
  /// `kVideo` nodes have no "class"; they have "controls", and "autoplay" if they play on load.
  virtual void ApplyItemObjectClass(UIDRef item, Loom::CHTMLNode& list) = 0;

  /// May write and link style sheets of its own. A failure ends the export with its code.
  virtual ErrorCode AddDefaultStyleSheet() = 0;
  /// Once the fonts are written, when `ILoomExporter::GetFonts` has them.
  virtual void CollectFonts() = 0;
  /// For the address of each link.
  virtual void AdjustResourcePath(WideString& path) = 0;

  /// `region` is the item's partition group, with those of its states in it.
  virtual void AddStyleProperties(UIDRef item, Loom::CHTMLNode& region) = 0;
  /// For each button, with the count of its actions. When true, the button's appearance follows
  /// the state effects of its target, and not the mouse.
  virtual bool HasGoToStateAction(UIDRef button, std::uint32_t actionCount) = 0;
  /// For each rule that shows or hides `state`, an item of the kind `kState`. When true, the
  /// library leaves "visibility" out of that rule.
  virtual bool AddCrossFadeOpacity(UIDRef state, Loom::CHTMLNode& rule, bool opaque) = 0;
  /// For each state effect, to which it may append rules. `state` counts from 0.
  virtual void WriteActiveStateEffects(UIDRef object, StateIndex state,
                                       Loom::CHTMLNode& effect) = 0;
};

/// By the extension of the file or address; an address without one counts as MP3 or MP4.
enum class HtmlMediaFormat { kOther, kMp3, kMp4, kM4v, kQuickTime };

class IHtmlUtils : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2210C};

  /// "G" for a group and "F" for any other item or state, and then its UID.
  virtual WideString GetEffectStem(UIDRef item) const = 0;
  /// Whether one export may come upon the item more than once: it stems from a master.
  virtual bool CanAppearRepeatedly(UIDRef item) const = 0;
  /// `kOther` too for a sound in a movie's format and the reverse, for media with neither a file
  /// nor an address, and for any other item. Of such media only the poster is written.
  virtual HtmlMediaFormat GetMediaFormat(UIDRef media) const = 0;

  /// Whether the pages' documents are written into the style sheet. Off at first.
  virtual bool WritesPageTemplates() const = 0;
  virtual void SetWritesPageTemplates(bool on) = 0;
};

namespace host {

inline IHtmlUtils& HtmlUtils() { return Service<IHtmlUtils>(); }

}  // namespace host
