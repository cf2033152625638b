/*
 * Creates, writes and reads typed dictionaries for the facade's callers, and describes the
 * supported versions in such dictionaries. Writing and reading choose between the XML and the
 * binary functions by the StorageFormat, which for reading may first be detected from the stream.
 * The version dictionaries are built anew on each call from constants and viewer lists.
 */
#include <span>

#include "api/broadsheet_facade.h"
#include "api/suite_version.h"
#include "shared/dictionary_files.h"
#include "shared/versions.h"

namespace brod {
namespace {

using Facade::StorageFormat;

// The dictionary's integers are made from signed 32-bit values, so a number must not exceed
// 2147483647.
ObjectPtr IntegerArray(std::span<const std::uint32_t> numbers) {
  ObjectPtr array = NewArrayObject();
  for (const std::uint32_t number : numbers) {
    array->Append(array->NewInteger(static_cast<std::int32_t>(number)));
  }
  return array;
}

// The order is major, minor, patch: version 2.1.3 becomes the array 2, 1, 3. The temporary array
// lasts until IntegerArray has returned.
ObjectPtr VersionArray(const VersionTriple& version) {
  return IntegerArray(std::array{version.major, version.minor, version.patch});
}

}  // namespace

ObjectPtr BroadsheetFacade::CreateDictionary() { return NewDictionaryObject(); }

bool BroadsheetFacade::WriteDictionary(const ObjectPtr& dictionary, ITWStream& stream,
                                       StorageFormat format) {
  if (format == StorageFormat::kBinary) return WriteDictionaryBinary(dictionary, stream);
  // For kDetect, which means nothing when writing, the result is false and the stream is not
  // touched.
  return format == StorageFormat::kXml && WriteDictionaryXml(dictionary, stream);
}

ObjectPtr BroadsheetFacade::ReadDictionary(ITWStream& stream, StorageFormat format) {
  if (format == StorageFormat::kDetect) {
    const std::optional<DictionaryFormat> found = SniffDictionaryFormat(stream);
    if (!found) return nullptr;
    // From here on the format is a definite one, so detected and requested formats share the code
    // below.
    format = *found == DictionaryFormat::kBinary ? StorageFormat::kBinary : StorageFormat::kXml;
  }
  if (format == StorageFormat::kBinary) return ReadDictionaryBinary(stream);
  return format == StorageFormat::kXml ? ReadDictionaryXml(stream) : nullptr;
}

ObjectPtr BroadsheetFacade::GetPlugInVersionDictionary() {
  ObjectPtr versions = NewDictionaryObject();
  versions->Set(u"PlugInVersion", IntegerArray(kLegacyPlugInVersion));
  versions->Set(u"VellumVersion", VersionArray(kNewestLegacyFormatVersion));
  versions->Set(u"PListVersion", VersionArray(kPlistFormatVersion));
  versions->Set(u"SupportedViewerVersions", ListViewerVersions());
  return versions;
}

ObjectPtr BroadsheetFacade::GetArticleVersionDictionary() {
  ObjectPtr versions = NewDictionaryObject();
  versions->Set(u"ArticlePlugInVersion", IntegerArray(kArticlePlugInVersion));
  versions->Set(u"ArticleVersion", VersionArray(kArticleFormatVersion));
  versions->Set(u"SupportedArticleViewerVersions", ListArticleViewerVersions());
  return versions;
}

}  // namespace brod
