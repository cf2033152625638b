#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "host/document.h"
#include "host/page_geometry.h"

// What each kind of object in a document holds. Defaults are filled in when the file is read.
// Paths stand as they were written; `Document::Resolve` gives their files.

namespace headless {

/// In sRGB, not premultiplied.
struct Color {
  static constexpr std::uint8_t kOpaque = 255;

  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = kOpaque;

  friend bool operator==(const Color&, const Color&) = default;
};

/// Leads to `url` or, when it has a page, to that page of `document`.
struct Hyperlink {
  WideString name;
  WideString url;
  /// An index, which may be beyond the last page.
  std::optional<int> page;
  /// A path; empty for the link's own document.
  WideString document;

  friend bool operator==(const Hyperlink&, const Hyperlink&) = default;
};

/// What a button or a page does. Each kind has only the fields that concern it.
struct Action {
  enum class Kind {
    kGoToUrl,
    kGoToPage,
    kFirstPage,
    kLastPage,
    kNextPage,
    kPreviousPage,
    kOpenFile,
    kGoToState,
    kNextState,
    kPreviousState,
    kMovie,
    kSound,
    kShow,
    kHide,
  };
  enum class Event { kRelease, kPress, kRollOver, kRollOff };
  enum class Mode { kPlay, kStop, kPause, kResume };

  Kind kind = Kind::kGoToUrl;
  Event on = Event::kRelease;
  bool enabled = true;
  WideString url;
  WideString file;
  /// Both are indexes, which may be beyond the last page or state.
  std::optional<int> page;
  std::optional<int> state;
  /// The `id` of an item of any kind, or empty. `Document::FindTarget` gives the item.
  WideString target;
  bool loop = true;
  Mode mode = Mode::kPlay;
};

/// Its children are its pages.
struct Spread {
  WideString layout;
};

/// Its children are its items and those of its masters, in the order in which they are painted.
struct Page {
  PageLayoutPolicy layoutPolicy = PageLayoutPolicy::kScale;
  /// The `id` of a master spread, or empty.
  WideString master;
  std::vector<Action> actions;
};

struct Stroke {
  Color color;
  TWReal weight = 1;
  StrokeAlignment alignment = StrokeAlignment::kCenter;
};

/// Its children are clipped to its outline.
struct Frame {
  enum class Shape { kRectangle, kEllipse };

  Shape shape = Shape::kRectangle;
  std::optional<Color> fill;
  std::optional<Stroke> stroke;
};

struct Group {};

struct Image {
  WideString file;
};

struct TextStyle {
  WideString font = u"Liberation Sans";
  TWReal size = 12;
  Color color;
  bool bold = false;
  bool italic = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  WideString text;
  /// For a run that is an anchored item: which child of the text frame that is.
  std::optional<std::size_t> item;
  TextStyle style;
  std::optional<Hyperlink> link;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Its children are the items that are anchored in it.
struct Text {
  enum class Alignment { kLeft, kCenter, kRight, kJustify };

  std::vector<TextRun> runs;
  int columns = 1;
  TWReal gutter = 12;
  Alignment alignment = Alignment::kLeft;
  /// From one baseline to the next. Without it the fonts decide.
  std::optional<TWReal> leading;

  friend bool operator==(const Text&, const Text&) = default;
};

/// A movie or a sound. It has a file or a URL, or neither.
struct Media {
  /// A path, or a URI of a media store.
  WideString file;
  WideString url;
  WideString poster;
  bool playOnLoad = false;
  /// In seconds.
  double delay = 0;
};

/// It has code or a package, or neither.
struct Html {
  WideString code;
  WideString package;
  /// The package's first page, by its path in the package.
  WideString start;
};

/// Its children are the states that it has, the normal one first.
struct Button {
  static constexpr int kNormal = 0;
  static constexpr int kRollover = 1;
  static constexpr int kDown = 2;

  std::vector<Action> actions;
};

/// Its children are its states; there is at least one.
struct MultiState {
  bool hiddenUntilTriggered = false;
};

struct State {
  /// Its place in a multi-state object; in a button, one of `Button`'s three numbers.
  int number = 0;
};

using Content = std::variant<std::monostate, Spread, Page, Frame, Group, Image, Text, Media, Html,
                             Button, MultiState, State>;

}  // namespace headless
