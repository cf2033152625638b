/*
 * Declares the queries and changes for buttons and multi-state objects, in which a state goes by
 * its number and not by its position among the item's children.
 */
#pragma once

#include "host/interactivity.h"

namespace headless {

class Interactivity final : public CTWUnknown<IInteractivity> {
 public:
  using CTWUnknown::CTWUnknown;

  bool IsButton(UIDRef item) const override;
  bool IsMultiStateObject(UIDRef item) const override;
  bool IsInsideButton(UIDRef item) const override;
  bool IsHiddenUntilTriggered(UIDRef item) const override;
  ErrorCode SetHiddenUntilTriggered(UIDRef item, bool hidden) override;
  UIDList CollectButtons(UIDRef root) const override;
  UIDList CollectMultiStateObjects(UIDRef root) const override;
  std::vector<Behavior> GetBehaviors(UIDRef item) const override;
  std::vector<StateIndex> GetStates(UIDRef item) const override;
  bool HasState(UIDRef item, StateIndex state) const override;
  // Empty if the item has no such state.
  WideString GetStateName(UIDRef item, StateIndex state) const override;
  UIDRef GetStateItem(UIDRef item, StateIndex state) const override;
  std::optional<StateIndex> GetActiveState(UIDRef item) const override;
  // Fails if the item lacks the state, where ShowState does nothing and writes around Change.
  ErrorCode ProcessSetActiveState(UIDRef item, StateIndex state) override;
  void ShowState(UIDRef item, StateIndex state) override;
};

}  // namespace headless
