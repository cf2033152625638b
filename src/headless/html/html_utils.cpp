/*
 * Answers questions about single items by finding the node behind a reference, with a neutral
 * answer where there is none: an empty stem, false or kOther.
 */
#include "headless/html/html_utils.h"

#include <stdexcept>

#include "headless/html/exporter.h"
#include "headless/html/media_content.h"
#include "headless/html/names.h"
#include "host/object_model.h"

namespace headless {

HtmlUtils::HtmlUtils(ITWUnknown& object) : CTWUnknown(object) {
  // Registers while constructing, so that a refused factory leaves no HtmlUtils object behind.
  if (!host::ObjectModel().RegisterFactory(FactoryFor<HtmlExporter>())) {
    throw std::logic_error("the ID of the host's HTML exporter is taken");
  }
}

WideString HtmlUtils::GetEffectStem(UIDRef item) const {
  const Node* node = FindNode(item);
  return node ? EffectStem(*node) : WideString();
}

bool HtmlUtils::CanAppearRepeatedly(UIDRef item) const {
  const Node* node = FindNode(item);
  return node && node->original;
}

HtmlMediaFormat HtmlUtils::GetMediaFormat(UIDRef media) const {
  const Node* node = FindNode(media);
  return node ? MediaFormatOf(*node) : HtmlMediaFormat::kOther;
}

}  // namespace headless
