/*
 * Implements the life of a publication job: create it, fill it with settings, folders and
 * articles, build it in one of three forms, and delete it. The setters change the job's settings,
 * which the builders receive with the job. A null job is refused before any work, so the helpers,
 * which take a reference, get a real one. Articles may come as finished packages or be exported
 * into the job through a callback that writes to the file it is given.
 */
#include <algorithm>
#include <new>
#include <utility>

#include "api/broadsheet_facade.h"
#include "api/legacy_export.h"
#include "export/publication/publication_builder.h"
#include "shared/error_codes.h"
#include "shared/export_usage.h"

namespace brod {
namespace {

// A number outside the enum, such as 7, ends in the default branch together with kBoth.
OrientationCode ToOrientationCode(Facade::JobOrientation orientation) {
  switch (orientation) {
    case Facade::JobOrientation::kFromArticles:
      return OrientationCode::kOpen;
    case Facade::JobOrientation::kPortrait:
      return OrientationCode::kPortrait;
    case Facade::JobOrientation::kLandscape:
      return OrientationCode::kLandscape;
    default:
      return OrientationCode::kBoth;
  }
}

/// A build counts as used whatever its result.
ErrorCode Logged(ErrorCode result, std::string_view detail) {
  // The build has already run by now, since its result is an argument of this function. Calls
  // refused for a null job do not get here and are not counted.
  LogExportUsage(detail);
  return result;
}

}  // namespace

// Gives null instead of throwing when memory runs out; the job operations then answer
// kInvalidJobErr.
VellumJob* BroadsheetFacade::CreateVellumJob() { return new (std::nothrow) VellumJob; }

void BroadsheetFacade::DeleteVellumJob(VellumJob* job) { delete job; }

ErrorCode BroadsheetFacade::SetVellumJobMetadata(VellumJob* job, Metadata* metadata) {
  if (!job) return kInvalidJobErr;
  // With map A attached, attaching B destroys A, and attaching null destroys A and leaves none.
  // Attaching A again must change nothing, or the job would keep a pointer to a destroyed map;
  // hence the comparison. The caller must not delete or use a map that has been replaced.
  if (metadata != job->metadata) DeleteMetadata(std::exchange(job->metadata, metadata));
  return kSuccess;
}

ErrorCode BroadsheetFacade::SetVellumJobOrientation(VellumJob* job,
                                                    Facade::JobOrientation orientation) {
  if (!job) return kInvalidJobErr;
  job->settings.orientation = ToOrientationCode(orientation);
  return kSuccess;
}

ErrorCode BroadsheetFacade::AddVellumJobTargetDimension(VellumJob* job, std::uint32_t wide,
                                                        std::uint32_t narrow) {
  if (!job) return kInvalidJobErr;
  TargetDimensions& listed = job->settings.targetDimensions;
  const TargetDimension pair{wide, narrow};
  // Adding 1024 by 768 twice leaves one entry, and 1024 by 0 adds none. In both cases the answer
  // is still kSuccess, so a caller cannot tell that a pair was ignored.
  if (wide != 0 && narrow != 0 && std::ranges::count(listed, pair) == 0) listed.push_back(pair);
  return kSuccess;
}

ErrorCode BroadsheetFacade::SetVellumJobContentStackIdMap(VellumJob* job, const ObjectPtr& map) {
  if (!job) return kInvalidJobErr;
  // Replaces an earlier map; its contents are not checked here.
  job->settings.contentStackIdMap = map;
  return kSuccess;
}

ErrorCode BroadsheetFacade::AddVellumJobFolder(VellumJob* job, const LXFile& folder) {
  return job ? AppendVellumJobFolder(*job, folder) : kInvalidJobErr;
}

ErrorCode BroadsheetFacade::SetVellumJobBindingDirection(VellumJob* job,
                                                         BindingDirection direction) {
  // The value comes from other plug-ins and may be any number, so it is checked before it is
  // stored. On an error the job keeps its earlier direction.
  const bool known = direction == BindingDirection::kLeft || direction == BindingDirection::kRight;
  if (!job || !known) return kInvalidJobErr;
  job->settings.bindingDirection = direction;
  return kSuccess;
}

ErrorCode BroadsheetFacade::AddVellumJobArticle(VellumJob* job, const LXFile& packageFile) {
  return job ? AppendVellumJobArticle(*job, packageFile) : kInvalidJobErr;
}

ErrorCode BroadsheetFacade::ExportArticleToVellumJob(VellumJob* job, IDocument* portrait,
                                                     IDocument* landscape,
                                                     const ArticleExportBaseOptions& options,
                                                     const Metadata* metadata) {
  if (!job) return kInvalidJobErr;
  // ExportArticleIntoVellumJob supplies the file, and the callback fills it. The callback holds
  // references to this call's parameters, so it must not be kept after the call.
  return ExportArticleIntoVellumJob(*job, [&](const LXFile& file) {
    return ExportArticle(portrait, landscape, options, metadata, file);
  });
}

ErrorCode BroadsheetFacade::ExportArticleWithDictionaryToVellumJob(VellumJob* job,
                                                                   IDocument* portrait,
                                                                   IDocument* landscape,
                                                                   const ObjectPtr& options,
                                                                   const Metadata* metadata) {
  if (!job) return kInvalidJobErr;
  ArticleExportOptions read;
  // Read before the job is involved, so options that cannot be read leave it unchanged.
  BROD_TRY(ReadExportSettings(read, options, {}));
  // A job takes packages; loose files would be strewn over the temporary folder.
  read.OutputToDirectory = false;
  return ExportArticleIntoVellumJob(*job, [&](const LXFile& file) {
    return ExportLegacyArticle(portrait, landscape, read, metadata, file);
  });
}

ErrorCode BroadsheetFacade::ExportVellumJobToPackage(VellumJob* job, const LXFile& outputFile) {
  if (!job) return kInvalidJobErr;
  return Logged(BuildVellumJobPackage(*job, outputFile), "Uber:toPackage");
}

ErrorCode BroadsheetFacade::ExportVellumJobToDirectory(VellumJob* job, const LXFile& manifestFile,
                                                       const LXFile& outputFolder) {
  if (!job) return kInvalidJobErr;
  return Logged(BuildVellumJobDirectory(*job, manifestFile, outputFolder), "Uber:toDirectory");
}

ErrorCode BroadsheetFacade::ExportVellumJobToDirectoryPackage(VellumJob* job,
                                                              const LXFile& outputFile) {
  if (!job) return kInvalidJobErr;
  return Logged(BuildVellumJobDirectoryPackage(*job, outputFile), "Uber:toDirectoryPackage");
}

}  // namespace brod
