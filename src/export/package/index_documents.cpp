/*
 * Writes the XML that describes one article into the job's work folder, in one of two forms that
 * IsLegacyFormat picks. The legacy form is a single vellum document whose content stack also holds
 * previews, regions and overlays. The newer form is an article document with the assets, beside a
 * second document when the article has overlays. WriteIndexFiles takes the paths from IndexFilesOf
 * and passes WriteXmlDocument a writer bound to the job. Elements close when their XmlElementScope
 * goes out of scope, so the order of declarations in a writer decides the nesting.
 */
#include "export/package/index_documents.h"

#include <algorithm>

#include "export/package/package_names.h"
#include "export/package/plug_in_version_helper.h"
#include "export/package/stacks.h"
#include "export/package/xml_helpers.h"
#include "shared/bundler_configuration.h"
#include "shared/error_codes.h"
#include "shared/word_table.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"

namespace brod {
namespace {

/// What a legacy index calls itself when the viewer has to paginate its web pages the newer way.
constexpr VersionTriple kWsdkFormatVersion{200, 1, 0};

constexpr Word<OrientationMode> kOrientationWords[] = {
    {u"portrait", OrientationMode::kPortraitOnly},
    {u"landscape", OrientationMode::kLandscapeOnly},
    {u"always", OrientationMode::kBoth},
};

constexpr Word<SmoothScrolling> kSmoothScrollingWords[] = {
    {u"never", SmoothScrolling::kNone},
    {u"portrait", SmoothScrolling::kPortrait},
    {u"landscape", SmoothScrolling::kLandscape},
    {u"always", SmoothScrolling::kBoth},
};

WideView LayoutWord(const ArticleExportContext& context) {
  return context.isFlattened ? u"horizontal" : u"vertical";
}

// The wide side becomes the width, whatever the article's orientation. Callers take a result equal
// to a default PixelSize to mean that no size was given.
PixelSize GivenSize(const ArticleExportContext& context) {
  return {context.articleSize.wide, context.articleSize.narrow};
}

// The order in which the sides arrive does not matter: 1024 by 768 and 768 by 1024 both give 768
// by 1024 for portrait and 1024 by 768 for landscape.
PixelSize Turned(PixelSize size, Orientation orientation) {
  // std::minmax returns references to its arguments. They hold here because `size` is a parameter
  // that lives until the return; temporaries in its place would leave them dangling.
  const auto [narrow, wide] = std::minmax(size.width, size.height);
  return orientation == Orientation::kPortrait ? PixelSize{narrow, wide} : PixelSize{wide, narrow};
}

void WriteGeneratorComment(const ArticlePackager& job, IXMLOutStream& xml) {
  xml.WriteComment(brod_package::GetPlugInVersionHelper().GeneratorComment(job.providerPluginIDs));
}

XMLAttributes ArticleAttributes(const ArticleExportContext& context) {
  const Orientation orientation = context.MainOrientation();
  XMLAttributes attributes = VersionAttributes(context);
  AddLastUpdatedAttribute(attributes, context.lastUpdated);
  attributes.insert(
      attributes.end(),
      {{u"orientation", orientation == Orientation::kPortrait ? u"portrait" : u"landscape"},
       {u"smoothScrolling", BooleanText(context.smoothScrolling != SmoothScrolling::kNone)},
       {u"hasAudio", BooleanText(context.metadata.HasAudio())},
       {u"hasVideo", BooleanText(context.metadata.HasVideo())},
       {u"hasSlideshow", BooleanText(context.metadata.HasSlideshow())},
       {u"alwaysDisplayOverlays", BooleanText(context.alwaysDisplayOverlays)},
       {u"layout", LayoutWord(context)}});
  // A given size wins over the extents of the main orientation. Either is turned, so that width
  // and height agree with the orientation attribute above.
  const PixelSize given = GivenSize(context);
  AddSizeAttributes(
      attributes, Turned(given != PixelSize() ? given : context.Extents(orientation), orientation));
  return attributes;
}

void WriteArticleXml(const ArticlePackager& job, IXMLOutStream& xml) {
  const XmlElementScope article(xml, u"article", ArticleAttributes(job.context));
  WriteGeneratorComment(job, xml);
  const XmlElementScope content(xml, u"content");
  AssetsStack(job.context, job.assetRoot).WriteXML(xml);
}

void WriteOverlaysXml(const ArticlePackager& job, IXMLOutStream& xml) {
  WriteGeneratorComment(job, xml);
  OverlaysStack(job.context).WriteXML(xml);
}

XMLAttributes VellumAttributes(const ArticleExportContext& context) {
  // The && keeps front() from running for other articles. A web article must have at least one
  // asset by now, as front() needs a list that is not empty.
  const bool isWsdk =
      context.IsWebArticle() && context.Assets().front().main.pagination == Pagination::kWsdk;
  XMLAttributes attributes{
      {u"version", FormatVersionTriple(isWsdk ? kWsdkFormatVersion : context.formatVersion)}};
  // Tests the article's own format version, not the text written above, so an index that calls
  // itself 200.1.0 still gets this attribute only if its real format is new enough.
  if (context.formatVersion >= kFormatVersion21) {
    attributes.emplace_back(u"targetViewer", FormatVersionTriple(context.targetViewerVersion));
  }
  AddLastUpdatedAttribute(attributes, context.lastUpdated);
  attributes.emplace_back(u"id", context.articleName);
  attributes.emplace_back(u"orientation", FindWord(kOrientationWords, context.orientationMode));
  return attributes;
}

/// A lone article belongs to no publication yet, but its index has the form of one's.
void WritePlaceholderMetadata(IXMLOutStream& xml) {
  const XmlElementScope metadata(xml, u"metadata");
  WriteTextElement(xml, u"description", u"Canned Description");
  WriteTextElement(xml, u"magazineTitle", u"Canned Magazine Title");
  WriteTextElement(xml, u"vellumNumber", u"12345");
}

void WriteContentStacks(const ArticlePackager& job, IXMLOutStream& xml) {
  const ArticleExportContext& context = job.context;
  XMLAttributes attributes;
  AddLastUpdatedAttribute(attributes, context.lastUpdated);
  // Here smoothScrolling is a word that tells the direction, while the article form has only a
  // boolean: kPortrait gives "portrait" here and true there.
  attributes.insert(attributes.end(),
                    {{u"id", context.articleName},
                     {u"smoothScrolling", FindWord(kSmoothScrollingWords, context.smoothScrolling)},
                     {u"layout", LayoutWord(context)},
                     {u"subvellum", job.outputFile.Name()},
                     {u"alwaysDisplayOverlays", BooleanText(context.alwaysDisplayOverlays)},
                     {u"orientation", FindWord(kOrientationWords, context.orientationMode)}});

  const XmlElementScope stacks(xml, u"contentStacks");
  const XmlElementScope stack(xml, u"contentStack", attributes);
  const XmlElementScope content(xml, u"content");
  PreviewsStack(context).WriteXML(xml);
  RegionsStack(context).WriteXML(xml);
  AssetsStack(context, job.assetRoot).WriteXML(xml);
  OverlaysStack(context).WriteXML(xml);
}

void WriteVellumXml(const ArticlePackager& job, IXMLOutStream& xml) {
  const XmlElementScope vellum(xml, u"vellum", VellumAttributes(job.context));
  WriteGeneratorComment(job, xml);
  WritePlaceholderMetadata(xml);
  // Unlike the article form, this does not fall back on the extents: without a given size the
  // element is left out.
  if (const PixelSize size = GivenSize(job.context); size != PixelSize()) {
    WriteTargetDimensions(xml, size);
  }
  // The setting changes only the nesting, as both branches write the same stacks. The call stays
  // inside the block because the two scopes close their elements at its end.
  if (BundlerConfigurationFile::Instance().GenerateVersion16Manifest) {
    const XmlElementScope sections(xml, u"sections");
    const XmlElementScope section(xml, u"section", {{u"name", u"AllArticles"}});
    WriteContentStacks(job, xml);
  } else {
    WriteContentStacks(job, xml);
  }
}

}  // namespace

// The manifest takes its references from here too, so a name changed here changes both the written
// file and what points to it.
IndexFiles IndexFilesOf(const ArticlePackager& job) {
  if (IsLegacyFormat(job.context)) return {job.workFolder / kLegacyIndexName, {}};
  return {job.workFolder / kArticleIndexName,
          job.context.overlays.empty() ? LXFile() : job.workFolder / kOverlaysDocumentName};
}

ErrorCode WriteIndexFiles(const ArticlePackager& job) {
  const auto [indexFile, overlaysFile] = IndexFilesOf(job);
  const auto writeIndex = IsLegacyFormat(job.context) ? WriteVellumXml : WriteArticleXml;
  // std::cref makes bind_front keep a reference where it would otherwise copy the whole job.
  if (!WriteXmlDocument(indexFile, std::bind_front(writeIndex, std::cref(job)))) {
    return kCannotCreatePackageErr;
  }
  // This check comes after the index is written, so kUnknownViewerVersionErr leaves an index in
  // the work folder but no overlays document from this call.
  if (!ViewerToFormatVersion(job.context.targetViewerVersion)) return kUnknownViewerVersionErr;
  if (overlaysFile.HasPath() &&
      !WriteXmlDocument(overlaysFile, std::bind_front(WriteOverlaysXml, std::cref(job)))) {
    return kCannotCreatePackageErr;
  }
  return kSuccess;
}

}  // namespace brod
