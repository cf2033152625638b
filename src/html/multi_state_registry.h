#pragma once

#include <map>
#include <optional>
#include <set>

#include "host/html_dom.h"
#include "host/interactivity.h"

namespace brod {

/// The multi-state objects of the page that is being written, and the buttons that change them. A
/// button that goes to a state looks pressed for as long as that state shows.
class MultiStateRegistry {
 public:
  /// With `crossFade`, the states of objects that ask for it fade into each other.
  explicit MultiStateRegistry(bool crossFade = false) : crossFade_(crossFade) {}

  void RegisterMultiStateObject(UIDRef object) { objects_.try_emplace(object); }
  /// Without a state, the button belongs to every state.
  void RegisterMultiStateObjectState(UIDRef object, UIDRef button, std::optional<StateIndex> state);
  void ClearMultiStateObjects();

  bool IsMultiStateObject(UIDRef item) const { return objects_.contains(item); }
  /// The object that the button changes, or the null reference.
  UIDRef FindMultiStateObjectOfItem(UIDRef button) const;
  /// All the buttons of the object.
  std::set<UIDRef> GetStateItems(UIDRef object) const;

  /// Appends the rules by which the buttons of `active` look pressed, and the others do not.
  void WriteActiveStateEffects(UIDRef object, std::optional<StateIndex> active,
                               Loom::CHTMLNode& effect) const;
  /// The same, with no button pressed.
  void WriteStateEffects(UIDRef object, Loom::CHTMLNode& effect) const {
    WriteActiveStateEffects(object, std::nullopt, effect);
  }

  /// Gives `rule` an opacity if `item` is in an object that fades, or in one of its buttons.
  bool AddCrossFadeOpacity(UIDRef item, Loom::CHTMLNode& rule, bool opaque) const;
  /// Gives each state in `region` a transition if `item` is an object that fades, or its button.
  void AddCrossFadeTransitions(UIDRef item, const Loom::CHTMLNode& region) const;

 private:
  using Buttons = std::map<UIDRef, std::optional<StateIndex>>;

  const Buttons& ButtonsOf(UIDRef object) const;
  UIDRef OwnerOrItself(UIDRef item) const;
  std::optional<double> CrossFadeDelayOf(UIDRef object) const;

  bool crossFade_;
  std::map<UIDRef, Buttons> objects_;
  std::map<UIDRef, UIDRef> stateOwners_;
};

}  // namespace brod
