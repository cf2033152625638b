/*
 * Turns a checked job into one XML document: the root with its attributes, then the metadata, the
 * target sizes and an entry for each article in the job's order. The versions, the orientation and
 * the sizes come from the article check's result, while the texts, the dates and the binding come
 * from the job. The check has to run first, because it also reads the article IDs that are written
 * here. The property list takes its ID from `MakeVellumId` too, so both documents name the
 * publication alike.
 */
#include "export/publication/merged_manifest.h"

#include "export/metadata.h"
#include "export/package/xml_helpers.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"

namespace brod {
namespace {

using namespace metadata_key;

XMLAttributes MergedRootAttributes(const VellumJob& job, const ArticleCheckResult& checked) {
  XMLAttributes attributes{{u"version", FormatVersionTriple(checked.formatVersion)}};
  // A default triple means that no target version is known, and the attribute is then left out.
  if (checked.targetViewerVersion != VersionTriple()) {
    attributes.emplace_back(u"targetViewer", FormatVersionTriple(checked.targetViewerVersion));
  }
  // A key without a value adds no attribute.
  for (const WideView key : {kLastUpdated, kDate}) {
    if (const auto value = job.metadata->GetValue(key)) attributes.emplace_back(key, *value);
  }
  attributes.emplace_back(u"orientation", OrientationWord(checked.orientation));
  const bool boundLeft = job.settings.bindingDirection == BindingDirection::kLeft;
  attributes.emplace_back(u"bindingDirection", boundLeft ? u"left" : u"right");
  attributes.emplace_back(u"id", MakeVellumId(*job.metadata));
  return attributes;
}

void WriteMergedMetadataElement(IXMLOutStream& writer, const Metadata& metadata) {
  const XmlElementScope element(writer, u"metadata");
  for (const WideView key : {kDescription, kMagazineTitle, kVellumNumber}) {
    WriteTextElement(writer, key, metadata.GetText(key));
  }
}

void WriteTargetDimensionElements(IXMLOutStream& writer, const TargetDimensions& dimensions) {
  // The format gives each size a list of its own.
  for (const auto& [wide, narrow] : dimensions) WriteTargetDimensions(writer, {wide, narrow});
}

void WriteContentStackElement(IXMLOutStream& writer, const VellumJobArticle& article) {
  writer.WriteEmptyElement(u"contentStack", {{u"id", article.contentStackID},
                                             {u"subvellum", article.packageFile.Name()}});
}

}  // namespace

// Stripping after the join covers both texts at once: "Garden" and "12" give "Garden_12".
WideString MakeVellumId(const Metadata& metadata) {
  return StripInvalidChars(metadata.GetText(kMagazineTitle) + u'_' +
                           metadata.GetText(kVellumNumber));
}

ErrorCode WriteMergedManifest(const LXFile& manifestFile, const VellumJob& job,
                              const ArticleCheckResult& checked) {
  const bool written = WriteXmlDocument(manifestFile, [&](IXMLOutStream& writer) {
    const XmlElementScope root(writer, u"vellum", MergedRootAttributes(job, checked));
    WriteMergedMetadataElement(writer, *job.metadata);
    WriteTargetDimensionElements(writer, checked.targetDimensions);
    // Declared after `root`, this scope ends before it, so the list is closed inside the root
    // element.
    const XmlElementScope stacks(writer, u"contentStacks");
    for (const VellumJobArticle& article : job.articles) WriteContentStackElement(writer, article);
  });
  return written ? kSuccess : kCannotWriteManifestErr;
}

}  // namespace brod
