/*
 * Creates the numbered XML file of an overlay and lets the caller fill it. WriteOverlayXml gets a
 * place from the callback, opens the document and passes an OverlayDataFile to `fill`. That object
 * only refers to the place and the stream, so it must not be kept after `fill` returns.
 */
#include "html/handlers/overlay_data_file.h"

#include "html/overlay_types.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"

namespace brod {
namespace {

constexpr WideView kDataFileVersion = u"1.0";

}  // namespace

WideString OverlayDataFile::NameFile(WideView rest) const {
  // The number is that of the data file, so "audio_data_2.xml" goes with "audio_2_poster.png".
  return Join(
      {WideString(OverlayKindToHtmlType(kind)), IntegerText(place.number), WideString(rest)}, u"_");
}

void OverlayDataFile::WriteBoolElement(WideView name, bool value) const {
  xml.WriteTextElement(name, value ? u"true" : u"false");
}

void OverlayDataFile::WriteLabelBoolElement(WideView name, const BoolProperty& property) const {
  WriteBoolElement(name, ReadLabelBool(label, property));
}

void OverlayDataFile::WriteLabelIntElement(WideView name, const IntProperty& property) const {
  xml.WriteTextElement(name, IntegerText(ReadLabelInt(label, property)));
}

void OverlayDataFile::WriteLabelRealElement(WideView name, const RealProperty& property) const {
  xml.WriteTextElement(name, RealText(ReadLabelDouble(label, property)));
}

ErrorCode WriteOverlayXml(brod_loom::ILoomCallback& callback, const ScriptLabelReader& label,
                          OverlayKind kind, OverlayDataPaths& paths,
                          const std::function<ErrorCode(const OverlayDataFile&)>& fill) {
  const std::optional<OverlayPlace> place = callback.MakeOverlayFile(kind);
  if (!place) return kFailure;
  const WideString name =
      WideString(OverlayKindToHtmlType(kind)) + u"_data_" + IntegerText(place->number) + u".xml";
  const KFile file = place->folder / name;
  const KPath path = place->relativeFolder / name;
  // Both paths are set before anything is written, so they say nothing about success; only the
  // returned code does.
  paths = {.fromPage = path.Path(), .fromStyleSheet = (place->backPath / path).Path()};
  callback.AddWrittenFile({file, path});

  ErrorCode filled = kSuccess;
  const bool written = WriteXmlDocument(file, [&](IXMLOutStream& xml) {
    // The scope closes the root element after `fill` has returned, also when it failed.
    const XmlElementScope root(
        xml, u"data",
        {{u"version", kDataFileVersion}, {u"id", MakeOverlayElementId(label.item, kind)}});
    filled = fill({callback, label, kind, *place, xml});
  });
  // The code from `fill` goes first, as it says more than a plain write failure.
  BROD_TRY(filled);
  return written ? kSuccess : kFailure;
}

}  // namespace brod
