#pragma once

// Export handlers: objects that see every item on its way into an HTML page, and may change what
// the library has built before it is written.

#include "host/html_exporter.h"

/// Announced by every object with an `ILoomExportHandler`.
inline constexpr ServiceID kLoomExportHandlerService{0x22103};

/// The four item events are sent in this order for every page item on a visible layer, back to
/// front: in every state of a button or multi-state object, and anchored in text too, but not for
/// the movie or sound in a frame. An item has ended before the first item in it starts.
enum LoomEvent : std::uint32_t {
  kLoomEventExportStart = 1,
  kLoomEventItemStart = 13,
  /// A handler that answers `kTakenOver` has pushed the item's mode onto the mode stack.
  kLoomEventItemExportMode = 14,
  kLoomEventItemWrite = 19,
  kLoomEventItemEnd = 22,
  /// The document of one page (html_effects.h) and its effects are complete. The current item is
  /// that page.
  kLoomEventDocumentComplete = 24,
  /// Also sent when the export has failed or was cancelled.
  kLoomEventExportEnd = 34,
};

enum class LoomAnswer : std::uint32_t {
  kNotHandled = 0,
  kHandled = 1,
  /// The handlers after this one do not get the event.
  kTakenOver = 2,
};

enum class HtmlExportState {
  kLive,
  /// The item is part of a button's appearance, where only its looks count.
  kDecoration,
};

struct HtmlItemMode {
  UIDRef item;
  HtmlExportMode mode = HtmlExportMode::kDefault;
  /// The entry is for one appearance of the item, and not for all.
  bool provisional = false;
};

/// The running export. The operations on the current item need an item event.
class LoomExportContext {
 public:
  virtual ILoomExporter& GetExporter() = 0;
  virtual IDocument& GetDocument() = 0;

  /// One for the whole export, written to a file in `HtmlFolder::kStyleSheets`. What was
  /// appended for earlier spreads is out of it until the export ends.
  virtual Loom::CHTMLNode& GetStyleSheetRoot() = 0;
  /// The "-epubx-page-master" block of the current page.
  virtual Loom::CHTMLNode& GetDocumentRoot() = 0;
  /// Handlers append to it; the library only reads it.
  virtual std::vector<HtmlItemMode>& GetItemModes() = 0;
  /// The top is the current item's mode. The library takes off what was pushed for an item.
  virtual std::vector<HtmlExportMode>& GetModeStack() = 0;

  /// The item of the current item event; on `kLoomEventDocumentComplete`, the page.
  virtual UIDRef GetCurrentPageItem() const = 0;
  virtual HtmlExportState GetCurrentExportState() const = 0;
  /// The item's partition group.
  virtual Loom::CHTMLNode& GetCurrentStyleNode() = 0;
  /// The size, padding and transform of the current item's box on its page.
  virtual Loom::Box GetCurrentBox() const = 0;

 protected:
  ~LoomExportContext() = default;
};

class ILoomExportHandler;

class LoomHandlerRegistry {
 public:
  virtual ILoomExporter& GetExporter() = 0;
  /// For this export. The lowest priority is called first, and equal ones as they were registered.
  virtual void Register(ILoomExportHandler& handler, LoomEvent event, double priority) = 0;

 protected:
  ~LoomHandlerRegistry() = default;
};

class ILoomExportHandler : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40901};

  /// At the start of each export, before `kLoomEventExportStart`.
  virtual void RegisterEvents(LoomHandlerRegistry& registry) = 0;
  /// The library does not hear of a handler's failure: the handler keeps it for whoever runs the
  /// export.
  virtual LoomAnswer HandleEvent(LoomExportContext& context, LoomEvent event) = 0;
};
