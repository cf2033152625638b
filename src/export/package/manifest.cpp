/*
 * Writes a manifest that points to the article's index and overlays documents and lists the type,
 * path, length and MD5 of the files in the output, then adds the manifest to that output.
 * AddManifest works from the records gathered so far, so it has to run after whatever should be
 * listed has been added. The manifest does not list itself, since it is written before it is
 * added.
 */
#include "export/package/manifest.h"

#include "export/package/index_documents.h"
#include "export/package/mime_types.h"
#include "export/package/package_names.h"
#include "export/package/packager_base.h"
#include "export/package/xml_helpers.h"
#include "host/iso_time.h"
#include "shared/error_codes.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"

namespace brod {
namespace {

constexpr WideView kIndexMimeType = u"application/vnd.orvex.article+xml";
constexpr WideView kUnknownMimeType = u"application/octet-stream";

WideView MimeTypeOf(const LXFile& file) {
  // The name is tested first because the extension alone would make the index text/xml.
  if (file.Name() == kArticleIndexName) return kIndexMimeType;
  // The table's keys are in lower case, hence ToLower: "photo.JPG" is looked up as "jpg".
  return LookupMimeType(ToLower(file.Extension())).value_or(kUnknownMimeType);
}

void WriteResource(IXMLOutStream& xml, const PackagedFileRecord& record) {
  XMLAttributes attributes{{u"type", MimeTypeOf(record.source)}, {u"href", record.relativePath}};
  // An empty file gets no length attribute, rather than one of 0.
  if (record.length > 0) {
    attributes.emplace_back(u"length", IntegerText(static_cast<std::int64_t>(record.length)));
  }
  attributes.emplace_back(u"md5", record.md5);
  xml.WriteEmptyElement(u"resource", attributes);
}

void WriteResourceManifest(const ArticlePackager& job, IXMLOutStream& xml,
                           const std::vector<PackagedFileRecord>& records) {
  XMLAttributes attributes = VersionAttributes(job.context);
  AddOptionalAttribute(attributes, u"dateModified",
                       FormatIsoTime(LXTime::CurrentTime()).value_or(u""));
  const XmlElementScope manifest(xml, u"manifest", attributes);

  const auto [indexFile, overlaysFile] = IndexFilesOf(job);
  xml.WriteEmptyElement(u"index", {{u"type", kIndexMimeType}, {u"href", indexFile.Name()}});
  if (overlaysFile.HasPath()) xml.WriteEmptyElement(u"overlays", {{u"href", overlaysFile.Name()}});

  const XmlElementScope resources(xml, u"resources");
  for (const PackagedFileRecord& record : records) WriteResource(xml, record);
}

}  // namespace

ErrorCode AddManifest(const ArticlePackager& job, PackagerOutput& output) {
  if (IsLegacyFormat(job.context) || output.Records().empty()) return kSuccess;
  const LXFile file = job.workFolder / kManifestName;
  const auto write = [&](IXMLOutStream& xml) { WriteResourceManifest(job, xml, output.Records()); };
  if (!WriteXmlDocument(file, write)) return kCannotCreatePackageErr;
  return output.AddFile(file, file.Name());
}

}  // namespace brod
