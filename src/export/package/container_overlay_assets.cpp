/*
 * Writes the XML of button, container and scrollable content overlays, the last of which goes out
 * as a container around a single image. Elements nest through `XmlElementScope` objects: each
 * stays open until the block that declares it ends, so the order of statements decides what lies
 * inside what. A container passes its children on with its own context, once to describe them and
 * once to collect their resources.
 */
#include <algorithm>

#include "export/package/overlay_assets.h"
#include "export/package/overlay_descriptors.h"
#include "export/package/overlay_elements.h"
#include "shared/xml_element_scope.h"

namespace brod {
namespace {

void WriteLayoutPolicy(IXMLOutStream& xml, ContainerLayoutPolicy policy) {
  WriteTextElement(xml, u"layoutPolicy",
                   policy == ContainerLayoutPolicy::kSnap ? u"snap" : u"none");
}

// Without states the whole element is left out, and `defaultState` with it, even when one is set.
void WriteStates(IXMLOutStream& xml, const ContainerOverlay& container) {
  if (container.states.empty()) return;
  XMLAttributes attributes;
  AddOptionalAttribute(attributes, u"default", container.defaultState);
  const XmlElementScope states(xml, u"states", attributes);
  for (const ContainerState& state : container.states) {
    const XmlElementScope element(xml, u"state", {{u"id", state.id}});
    for (const WideString& item : state.items) xml.WriteEmptyElement(u"item", {{u"id", item}});
  }
}

void WriteEventHandling(IXMLOutStream& xml, const std::vector<ContainerEventHandler>& handlers) {
  if (handlers.empty()) return;
  const XmlElementScope element(xml, u"eventHandling");
  // The three names bind to the handler's members by position, so a change in the order of those
  // members changes what is written here.
  for (const auto& [type, handler, reverseDirection] : handlers) {
    xml.WriteEmptyElement(u"event", {{u"type", type},
                                     {u"handler", handler},
                                     {u"reverseDirection", BooleanText(reverseDirection)}});
  }
}

}  // namespace

void ButtonOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteOverlayAssets(xml);
  WriteRealElement(xml, u"stateTransitionDuration", overlay_.stateTransitionDuration);
  WriteBindings(xml, overlay_.bindings);
  WriteAltText(xml);
}

void ContainerOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteLayoutPolicy(xml, overlay_.layoutPolicy);
  WriteStates(xml, overlay_);
  WriteBindings(xml, overlay_.bindings);
  WriteBooleanElement(xml, u"showScrollIndicators", overlay_.showScrollIndicator);
  WriteBooleanElement(xml, u"allowCircularSwiping", overlay_.allowCircularSwiping);
  WriteBooleanElement(xml, u"hiddenUntilTriggered", overlay_.hiddenUntilTriggered);
  WriteRealElement(xml, u"stateTransitionDuration", overlay_.stateTransitionDuration);
  WriteEventHandling(xml, overlay_.eventHandlers);
  WriteAltText(xml);
  // Comes last because the element stays open until the function returns: anything written after
  // it would land among the children.
  const XmlElementScope children(xml, u"children");
  WriteOverlayDescriptors(overlay_.children, xml, Context());
}

ErrorCode ContainerOverlayAsset::CollectResources(PackagerOutput& output) const {
  return ProcessOverlayResources(overlay_.children, output, Context());
}

// The container takes a derived id because the image inside keeps the overlay's own: an overlay
// "7" gives a container "7_Container" that holds an image "7".
XMLAttributes ScrollableContentOverlayAsset::OverlayAttributes() const {
  XMLAttributes attributes{{u"id", overlay_.GetID() + u"_Container"}, {u"type", u"container"}};
  AddLastUpdatedAttribute(attributes, overlay_.GetLastUpdated());
  return attributes;
}

void ScrollableContentOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteLayoutPolicy(xml, ContainerLayoutPolicy::kNone);
  WriteBooleanElement(xml, u"showScrollIndicators", true);
  const XmlElementScope children(xml, u"children");
  WriteContentImage(xml);
}

// The first asset of an orientation decides, and later ones are passed over. Without any, the
// answer is `PixelSize()`, which `WriteContentImage` compares against to tell that there is no
// content.
PixelSize ScrollableContentOverlayAsset::ContentSize(Orientation orientation) const {
  const std::vector<OverlayAsset>& assets = overlay_.GetAssets();
  const auto first = std::ranges::find(assets, orientation, &OverlayAsset::orientation);
  return first != assets.end() ? PixelSize{first->width, first->height} : PixelSize();
}

void ScrollableContentOverlayAsset::WriteContentImage(IXMLOutStream& xml) const {
  const bool isLegacy = IsLegacyFormat(Context());
  XMLAttributes attributes{{u"id", overlay_.GetID()}, {u"type", u"image"}};
  AddLastUpdatedAttribute(attributes, overlay_.GetLastUpdated());
  // The newer format takes one rectangle, for the main orientation, and must have it here, before
  // the element is opened with its attributes. It is added even when that orientation has no
  // asset.
  if (!isLegacy) {
    AddRectAttributes(attributes, WholeRect::AtOrigin(ContentSize(Context().MainOrientation())));
  }
  const XmlElementScope image(xml, u"overlay", attributes);
  WriteCreatorComment(xml);
  // The legacy format has a bounds element for each orientation that has content instead; in the
  // newer one this loop writes nothing.
  for (const Orientation orientation : kOrientations) {
    if (const PixelSize size = ContentSize(orientation); isLegacy && size != PixelSize()) {
      WriteBoundsElement(xml, BoundsElementName(orientation), WholeRect::AtOrigin(size));
    }
  }
  const XmlElementScope data(xml, u"data");
  WriteOverlayAssets(xml);
  WriteAltText(xml);
}

}  // namespace brod
