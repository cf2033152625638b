/*
 * Declares the object through which other code exports articles, assembles jobs and handles
 * metadata and dictionaries. Metadata and jobs are handles: a caller creates one, passes it to the
 * setters and exports, and ends with the matching delete method. As the object has no fields,
 * whatever such calls build up has to be in the handle. Most methods report failure by an
 * `ErrorCode`, while those that create or read something answer with the thing itself. The bodies
 * are spread over the source files named above each group.
 */
#pragma once

#include "api/facade.h"

namespace brod {

/// Answers both of the facade's interfaces on the host's utilities object. It keeps no state.
class BroadsheetFacade final : public CTWUnknown<Facade::IBroadsheetFacade2> {
 public:
  static constexpr ImplementationID kID{0x21901};

  using CTWUnknown::CTWUnknown;

  // facade_metadata.cpp
  Metadata* CreateMetadata() override;
  // The setters change the metadata behind the pointer, whereas the article exports take it as
  // const and only read it.
  ErrorCode SetMetadataDate(Metadata* metadata, LXTime time) override;
  ErrorCode SetMetadataLastUpdated(Metadata* metadata, LXTime time) override;
  ErrorCode SetMetadataVellumNumber(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataMagazineTitle(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataDescription(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataCategory(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataTitle(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataAuthor(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataKicker(Metadata* metadata, WideView text) override;
  ErrorCode SetMetadataIsAdvertisement(Metadata* metadata, bool isAdvertisement) override;
  // Takes the whole list in one call; there is no method here that adds a single tag.
  ErrorCode SetMetadataTags(Metadata* metadata, const std::vector<WideString>& tags) override;
  ErrorCode SetMetadataValue(Metadata* metadata, WideView key, WideView value) override;
  // The optional tells a key without a value from one whose value is empty text.
  std::optional<WideString> GetMetadataValue(const Metadata* metadata, WideView key) override;
  // Counterpart of `CreateMetadata`. A raw pointer does not free itself, so each creation needs
  // one such call, after the last use.
  void DeleteMetadata(Metadata* metadata) override;

  // facade_articles.cpp
  ErrorCode ExportArticle(IDocument* portrait, IDocument* landscape,
                          const ArticleExportBaseOptions& options, const Metadata* metadata,
                          const LXFile& outputFile) override;
  // Differs from `ExportArticle` in that the options come as a dictionary object instead of a
  // structure. Both documents have the same type, so the compiler does not notice when they are
  // swapped; portrait comes first throughout this class.
  ErrorCode ExportArticleWithDictionary(IDocument* portrait, IDocument* landscape,
                                        const ObjectPtr& options, const Metadata* metadata,
                                        const LXFile& outputFile) override;
  ErrorCode ExportDocumentWithDictionary(IDocument* document, const ObjectPtr& options,
                                         const LXFile& outputFile) override;
  // Hands the overlays back through the last parameter, because the return value is taken by the
  // error code.
  ErrorCode GetOverlaysDictionary(IDocument* portrait, IDocument* landscape,
                                  const ObjectPtr& options, ObjectPtr& overlays) override;

  // facade_jobs.cpp
  VellumJob* CreateVellumJob() override;
  // Takes the metadata as a pointer that is not const, unlike the exports.
  ErrorCode SetVellumJobMetadata(VellumJob* job, Metadata* metadata) override;
  ErrorCode SetVellumJobOrientation(VellumJob* job, Facade::JobOrientation orientation) override;
  // Both sides are plain integers of one type, so here too a swapped pair compiles unnoticed.
  ErrorCode AddVellumJobTargetDimension(VellumJob* job, std::uint32_t wide,
                                        std::uint32_t narrow) override;
  ErrorCode SetVellumJobContentStackIdMap(VellumJob* job, const ObjectPtr& map) override;
  ErrorCode AddVellumJobFolder(VellumJob* job, const LXFile& folder) override;
  ErrorCode SetVellumJobBindingDirection(VellumJob* job, BindingDirection direction) override;
  // For an article that is already a package file; `ExportArticleToVellumJob` starts from
  // documents instead.
  ErrorCode AddVellumJobArticle(VellumJob* job, const LXFile& packageFile) override;
  ErrorCode ExportArticleToVellumJob(VellumJob* job, IDocument* portrait, IDocument* landscape,
                                     const ArticleExportBaseOptions& options,
                                     const Metadata* metadata) override;
  ErrorCode ExportVellumJobToPackage(VellumJob* job, const LXFile& outputFile) override;
  // Unlike the two exports around it, this one takes a manifest file as well as the place to write
  // to.
  ErrorCode ExportVellumJobToDirectory(VellumJob* job, const LXFile& manifestFile,
                                       const LXFile& outputFolder) override;
  ErrorCode ExportVellumJobToDirectoryPackage(VellumJob* job, const LXFile& outputFile) override;
  // Counterpart of `CreateVellumJob`, on the same terms as `DeleteMetadata`.
  void DeleteVellumJob(VellumJob* job) override;
  ErrorCode ExportArticleWithDictionaryToVellumJob(VellumJob* job, IDocument* portrait,
                                                   IDocument* landscape, const ObjectPtr& options,
                                                   const Metadata* metadata) override;

  // facade_dictionaries.cpp
  ObjectPtr CreateDictionary() override;
  // Reports by a bool and not by an `ErrorCode`, so a caller learns that writing failed but not
  // why.
  bool WriteDictionary(const ObjectPtr& dictionary, ITWStream& stream,
                       Facade::StorageFormat format) override;
  ObjectPtr ReadDictionary(ITWStream& stream, Facade::StorageFormat format) override;
  ObjectPtr GetPlugInVersionDictionary() override;
  ObjectPtr GetArticleVersionDictionary() override;
};

}  // namespace brod
