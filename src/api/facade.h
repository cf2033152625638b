#pragma once

// What the plug-in offers to the others of its suite, through `host::QueryUtils`.

#include <optional>
#include <vector>

#include "export/publication/binding_direction.h"
#include "host/error_code.h"
#include "host/stream.h"
#include "host/unknown.h"
#include "shared/typed_dictionary.h"

class IDocument;

namespace brod {

class Metadata;
struct ArticleExportBaseOptions;
struct VellumJob;

namespace Facade {

/// How a publication may be held. Any other value counts as `kBoth`.
enum class JobOrientation : std::uint32_t {
  kFromArticles = 0,
  kPortrait = 1,
  kLandscape = 2,
  kBoth = 3
};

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

  /// An empty job, which the caller owns until it gives it to `DeleteVellumJob`. The operations
  /// that answer a code answer `kInvalidJobErr` for a null job.
  virtual VellumJob* CreateVellumJob() = 0;
  /// The map stays the caller's and must outlive the job's builds, but one that was attached before
  /// it is destroyed.
  virtual ErrorCode SetVellumJobMetadata(VellumJob* job, Metadata* metadata) = 0;
  /// The publication's orientation, which each article must have; `kBoth` until it is set.
  virtual ErrorCode SetVellumJobOrientation(VellumJob* job, JobOrientation orientation) = 0;
  /// Ignores a pair that has a zero or is listed already.
  virtual ErrorCode AddVellumJobTargetDimension(VellumJob* job, std::uint32_t wide,
                                                std::uint32_t narrow) = 0;
  /// Under the name that "navto" links use for an article, the map holds the name to use instead.
  virtual ErrorCode SetVellumJobContentStackIdMap(VellumJob* job, const ObjectPtr& map) = 0;
  /// A folder that is copied into the publication beside the articles. `kFolderNotFoundErr` or
  /// `kNotAFolderErr` unless it is a folder; it is not read before a build.
  virtual ErrorCode AddVellumJobFolder(VellumJob* job, const LXFile& folder) = 0;
  /// `kInvalidJobErr` for a value that is neither left nor right.
  virtual ErrorCode SetVellumJobBindingDirection(VellumJob* job, BindingDirection direction) = 0;
  /// `kArticleNotFoundErr` unless the file exists; it is not opened before a build.
  virtual ErrorCode AddVellumJobArticle(VellumJob* job, const LXFile& packageFile) = 0;
  /// As `ExportArticle`, into a temporary file that joins the job and outlasts it.
  virtual ErrorCode ExportArticleToVellumJob(VellumJob* job, IDocument* portrait,
                                             IDocument* landscape,
                                             const ArticleExportBaseOptions& options,
                                             const Metadata* metadata) = 0;

  // The three forms of a publication; see docs/publications.md. The first two rewrite the links in
  // the job's own article files.
  virtual ErrorCode ExportVellumJobToPackage(VellumJob* job, const LXFile& outputFile) = 0;
  /// `manifestFile` lies in `outputFolder`.
  virtual ErrorCode ExportVellumJobToDirectory(VellumJob* job, const LXFile& manifestFile,
                                               const LXFile& outputFolder) = 0;
  virtual ErrorCode ExportVellumJobToDirectoryPackage(VellumJob* job, const LXFile& outputFile) = 0;
  /// Ignores null. The job's metadata and article files stay.
  virtual void DeleteVellumJob(VellumJob* job) = 0;

  /// An empty typed dictionary, shared with the caller.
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

  /// As `ExportArticleToVellumJob`, with those options.
  virtual ErrorCode ExportArticleWithDictionaryToVellumJob(VellumJob* job, IDocument* portrait,
                                                           IDocument* landscape,
                                                           const ObjectPtr& options,
                                                           const Metadata* metadata) = 0;

  /// Exports one document for a viewer of the article format: as a landscape article when the
  /// options' "Width" exceeds their "Height", and as a portrait one otherwise.
  virtual ErrorCode ExportDocumentWithDictionary(IDocument* document, const ObjectPtr& options,
                                                 const LXFile& outputFile) = 0;

  /// The versions of the plug-in, and of the article format and its viewers.
  virtual ObjectPtr GetArticleVersionDictionary() = 0;
};

}  // namespace Facade
}  // namespace brod
