/*
 * Looks up an item's alternative text, climbing from placed content to its parent, and stores a
 * non-empty result in an overlay's description.
 */
#include "native/alt_text.h"

#include "host/hierarchy.h"
#include "host/item_descriptions.h"

namespace brod {
namespace {

bool IsPlacedContent(ItemKind kind) {
  return kind == ItemKind::kImage || kind == ItemKind::kMovie || kind == ItemKind::kSound ||
         kind == ItemKind::kHtml;
}

}  // namespace

WideString GetItemAltText(UIDRef item) {
  // A text that is present but empty also ends the search.
  if (const auto text = host::ItemDescriptions().GetAltText(item)) return *text;
  const IHierarchy& hierarchy = host::Hierarchy();
  // A frame is not placed content, so the climb ends there.
  return IsPlacedContent(hierarchy.GetKind(item)) ? GetItemAltText(hierarchy.GetParent(item))
                                                  : WideString();
}

void AddAltTextToDictionary(const ObjectPtr& description, const NTXOverlayParams& record) {
  if (!record.context.useAltTextForAutomation) return;
  if (const WideString text = GetItemAltText(record.item); !text.empty()) {
    SetDictString(description, u"QLMInternal_AltTextForAutomation", text);
  }
}

}  // namespace brod
