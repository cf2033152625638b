#include <initializer_list>

#include "api/broadsheet_facade.h"
#include "shared/dictionary_files.h"
#include "shared/versions.h"

namespace brod {
namespace {

using Facade::StorageFormat;

// The suite's other plug-ins compare these, so they do not follow the module's own version.
constexpr std::uint32_t kSuiteMajor = 14;
constexpr std::uint32_t kSuiteMinor = 0;
constexpr std::uint32_t kLegacyRevision = 10;
constexpr std::uint32_t kArticleRevision = 0;
constexpr std::uint32_t kSuiteBuild = 35;

ObjectPtr IntegerArray(std::initializer_list<std::uint32_t> numbers) {
  ObjectPtr array = NewArrayObject();
  for (const std::uint32_t number : numbers) {
    array->Append(array->NewInteger(static_cast<std::int32_t>(number)));
  }
  return array;
}

ObjectPtr VersionArray(const VersionTriple& version) {
  return IntegerArray({version.major, version.minor, version.patch});
}

ObjectPtr PlugInVersionArray(std::uint32_t revision) {
  return IntegerArray({kSuiteMajor, kSuiteMinor, revision, kSuiteBuild});
}

}  // namespace

ObjectPtr BroadsheetFacade::CreateDictionary() { return NewDictionaryObject(); }

bool BroadsheetFacade::WriteDictionary(const ObjectPtr& dictionary, ITWStream& stream,
                                       StorageFormat format) {
  if (format == StorageFormat::kBinary) return WriteDictionaryBinary(dictionary, stream);
  return format == StorageFormat::kXml && WriteDictionaryXml(dictionary, stream);
}

ObjectPtr BroadsheetFacade::ReadDictionary(ITWStream& stream, StorageFormat format) {
  if (format == StorageFormat::kDetect) {
    const std::optional<DictionaryFormat> found = SniffDictionaryFormat(stream);
    if (!found) return nullptr;
    format = *found == DictionaryFormat::kBinary ? StorageFormat::kBinary : StorageFormat::kXml;
  }
  if (format == StorageFormat::kBinary) return ReadDictionaryBinary(stream);
  return format == StorageFormat::kXml ? ReadDictionaryXml(stream) : nullptr;
}

ObjectPtr BroadsheetFacade::GetPlugInVersionDictionary() {
  ObjectPtr versions = NewDictionaryObject();
  versions->Set(u"PlugInVersion", PlugInVersionArray(kLegacyRevision));
  versions->Set(u"VellumVersion", VersionArray(kNewestLegacyFormatVersion));
  versions->Set(u"PListVersion", VersionArray(kPlistFormatVersion));
  versions->Set(u"SupportedViewerVersions", ListViewerVersions());
  return versions;
}

ObjectPtr BroadsheetFacade::GetArticleVersionDictionary() {
  ObjectPtr versions = NewDictionaryObject();
  versions->Set(u"ArticlePlugInVersion", PlugInVersionArray(kArticleRevision));
  versions->Set(u"ArticleVersion", VersionArray(kArticleFormatVersion));
  versions->Set(u"SupportedArticleViewerVersions", ListArticleViewerVersions());
  return versions;
}

}  // namespace brod
