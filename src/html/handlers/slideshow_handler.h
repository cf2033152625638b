#pragma once

#include <set>

#include "html/handlers/base_handler.h"

namespace brod {

inline constexpr ClassID kSlideshowHandlerClass{0x21982};

/// Makes multi-state objects play by themselves, on a tap and under a swipe, as their labels say.
class BrodLoomSlideshowExportHandler final : public BrodLoomBaseExportHandler {
 public:
  static constexpr ImplementationID kID{0x21917};

  using BrodLoomBaseExportHandler::BrodLoomBaseExportHandler;

 private:
  struct PageItems {
    std::set<UIDRef> autoplayObjects;
    std::set<UIDRef> tapObjects;
    std::set<UIDRef> swipeObjects;
    /// Those that are hidden until something shows them.
    std::set<UIDRef> shownObjects;
    /// Buttons that only go to the next or the previous state.
    std::set<UIDRef> stepButtons;
  };

  void RegisterOwnEvents(LoomHandlerRegistry& registry) override;
  bool ClaimsPageItem(LoomExportContext& context, const ScriptLabelReader& item) override;
  LoomAnswer WriteClaimedItem(LoomExportContext& context, const ScriptLabelReader& item) override;
  ErrorCode CompleteDocument(LoomExportContext& context) override;
  void ForgetPage() override { page_ = {}; }

  void RecordSlideshowItem(const ScriptLabelReader& item);
  WideString PlayActions(LoomExportContext& context, UIDRef object, bool withDelay) const;
  void AddSlideshowAutoplay(LoomExportContext& context) const;
  ErrorCode AddTapAndSwipeTriggers(LoomExportContext& context) const;
  ErrorCode ReverseStepButtons(LoomExportContext& context) const;

  PageItems page_;
};

}  // namespace brod
