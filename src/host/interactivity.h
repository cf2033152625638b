#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/document.h"

/// The position of a state among those of a button or a multi-state object.
using StateIndex = std::int32_t;

inline constexpr StateIndex kButtonNormalState = 0;
inline constexpr StateIndex kButtonDownState = 2;

enum class BehaviorKind : std::uint32_t {
  kFirstPage = 0x15601,
  kLastPage = 0x15602,
  kNextPage = 0x15603,
  kPreviousPage = 0x15604,
  kGoToUrl = 0x15605,
  kMovie = 0x15606,
  kShow = 0x15607,
  kHide = 0x15608,
  kOpenFile = 0x15617,
  kSound = 0x1561B,
  kGoToPage = 0x1561C,
  kGoToState = 0x1561E,
  kNextState = 0x1561F,
  kPreviousState = 0x15620,
};

enum class BehaviorEvent { kRelease, kPress, kRollOver, kRollOff };

enum class MediaMode { kPlay = 0, kStop = 1, kPause = 2, kResume = 3 };

/// One thing that a button or a page does. Only the fields of its kind mean anything.
struct Behavior {
  BehaviorKind kind = BehaviorKind::kGoToPage;
  BehaviorEvent event = BehaviorEvent::kRelease;
  bool enabled = true;

  /// `kGoToUrl`.
  WideString url;
  /// `kGoToPage`: the page to go to, which need not exist. The other four page kinds: the page
  /// that the button is on.
  std::int32_t pageIndex = 0;
  /// `kOpenFile`: the file, absolute when the document has a folder, and the page to show in it.
  LXFile file;
  std::optional<std::int32_t> pageInFile;
  /// The item that is acted on; for the two media kinds the movie or sound, not its frame.
  UIDRef target;
  /// `kGoToState`: the state, which need not exist.
  std::optional<StateIndex> state;
  /// `kNextState`, `kPreviousState` and `kSound`: starts over at the end.
  bool loops = false;
  /// `kMovie` and `kSound`.
  MediaMode mode = MediaMode::kPlay;
};

/// Buttons and multi-state objects. Each shows one of its states, and a state is an item whose
/// children are what it shows. Asked about any other item, an operation answers no or nothing.
class IInteractivity : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x14537};

  virtual bool IsButton(UIDRef item) const = 0;
  virtual bool IsMultiStateObject(UIDRef item) const = 0;
  /// Whether the item is part of a button's appearance. The button itself is not.
  virtual bool IsInsideButton(UIDRef item) const = 0;
  /// Whether a multi-state object stays out of sight until an action shows it.
  virtual bool IsHiddenUntilTriggered(UIDRef item) const = 0;
  /// An undoable change to a multi-state object; it fails for any other item.
  virtual ErrorCode SetHiddenUntilTriggered(UIDRef item, bool hidden) = 0;

  /// Those on a spread, a page or below an item, at any depth and in every state, back to front.
  virtual UIDList CollectButtons(UIDRef root) const = 0;
  virtual UIDList CollectMultiStateObjects(UIDRef root) const = 0;

  /// What a button or a page does, in order, the disabled behaviours included.
  virtual std::vector<Behavior> GetBehaviors(UIDRef item) const = 0;

  /// The states that the item has, ascending. A button may lack its rollover or its down state.
  virtual std::vector<StateIndex> GetStates(UIDRef item) const = 0;
  virtual bool HasState(UIDRef item, StateIndex state) const = 0;
  /// Translated already.
  virtual WideString GetStateName(UIDRef item, StateIndex state) const = 0;
  /// The null reference when there is no such state.
  virtual UIDRef GetStateItem(UIDRef item, StateIndex state) const = 0;
  /// The state that it shows now; nothing for an item without states.
  virtual std::optional<StateIndex> GetActiveState(UIDRef item) const = 0;

  /// Shows a state as a command: it modifies the document, and joins an open command sequence.
  virtual ErrorCode ProcessSetActiveState(UIDRef item, StateIndex state) = 0;
  /// Shows a state without the document noticing. For `ActiveStateScope` alone.
  virtual void ShowState(UIDRef item, StateIndex state) = 0;
};

namespace host {

inline IInteractivity& Interactivity() { return Service<IInteractivity>(); }

}  // namespace host

/// Shows `state` for as long as it lives, then puts the earlier state back. It does nothing when
/// the item has no such state, and never modifies the document.
class ActiveStateScope : Pinned {
 public:
  ActiveStateScope(UIDRef item, StateIndex state);
  ~ActiveStateScope();

 private:
  UIDRef item_;
  std::optional<StateIndex> earlier_;
};
