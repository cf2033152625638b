#pragma once

// What the plug-in offers to the others of its suite, through `host::QueryUtils`.

#include <optional>
#include <vector>

#include "host/error_code.h"
#include "host/stream.h"
#include "host/unknown.h"
#include "shared/typed_dictionary.h"

class IDocument;

namespace brod {

class Metadata;
struct ArticleExportBaseOptions;

namespace Facade {

class IBroadsheetFacade : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21900};

  /// An empty map, which the caller owns until it gives it to `DeleteMetadata`.
  virtual Metadata* CreateMetadata() = 0;

  // A setter adds its key or overwrites it, and answers `kNoMetadataErr` for a null map. A time
  // that cannot be written is replaced by the present one.
  virtual ErrorCode SetMetadataDate(Metadata* metadata, LXTime time) = 0;
  virtual ErrorCode SetMetadataLastUpdated(Metadata* metadata, LXTime time) = 0;
  virtual ErrorCode SetMetadataVellumNumber(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataMagazineTitle(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataDescription(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataCategory(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataTitle(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataAuthor(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataKicker(Metadata* metadata, WideView text) = 0;
  virtual ErrorCode SetMetadataIsAdvertisement(Metadata* metadata, bool isAdvertisement) = 0;
  virtual ErrorCode SetMetadataTags(Metadata* metadata, const std::vector<WideString>& tags) = 0;
  virtual ErrorCode SetMetadataValue(Metadata* metadata, WideView key, WideView value) = 0;
  /// Nothing for an absent key and for a null map.
  virtual std::optional<WideString> GetMetadataValue(const Metadata* metadata, WideView key) = 0;
  /// Ignores null.
  virtual void DeleteMetadata(Metadata* metadata) = 0;

  /// Exports for the newest viewer that reads legacy packages. Either document and the metadata may
  /// be null. Warnings go to the session's export warning list.
  virtual ErrorCode ExportArticle(IDocument* portrait, IDocument* landscape,
                                  const ArticleExportBaseOptions& options, const Metadata* metadata,
                                  const LXFile& outputFile) = 0;

  virtual ObjectPtr CreateDictionary() = 0;
};

/// How a typed dictionary is stored.
enum class StorageFormat : std::int32_t {
  /// For reading only: the stream's first bytes decide.
  kDetect = -1,
  kXml = 0,
  kBinary = 1,
};

class IBroadsheetFacade2 : public IBroadsheetFacade {
 public:
  static constexpr InterfaceID kIID{0x2190F};

  [[nodiscard]] virtual bool WriteDictionary(const ObjectPtr& dictionary, ITWStream& stream,
                                             StorageFormat format) = 0;
  /// Empty when the stream holds no dictionary in that format.
  virtual ObjectPtr ReadDictionary(ITWStream& stream, StorageFormat format) = 0;

  /// The versions of the plug-in, and of the legacy packages and viewers that it serves.
  virtual ObjectPtr GetPlugInVersionDictionary() = 0;

  /// Makes `overlays` a new array, also on failure, with a dictionary for each overlay of the pair.
  virtual ErrorCode GetOverlaysDictionary(IDocument* portrait, IDocument* landscape,
                                          const ObjectPtr& options, ObjectPtr& overlays) = 0;

  /// As `ExportArticle`, with the options that `ReadExportSettings` reads. They must give the
  /// article's size and its "ContentStackID".
  virtual ErrorCode ExportArticleWithDictionary(IDocument* portrait, IDocument* landscape,
                                                const ObjectPtr& options, const Metadata* metadata,
                                                const LXFile& outputFile) = 0;

  /// Exports one document for a viewer of the article format: as a landscape article when the
  /// options' "Width" exceeds their "Height", and as a portrait one otherwise.
  virtual ErrorCode ExportDocumentWithDictionary(IDocument* document, const ObjectPtr& options,
                                                 const LXFile& outputFile) = 0;

  /// The versions of the plug-in, and of the article format and its viewers.
  virtual ObjectPtr GetArticleVersionDictionary() = 0;
};

}  // namespace Facade
}  // namespace brod
