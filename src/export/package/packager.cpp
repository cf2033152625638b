/*
 * Checks, writes and stores an article as a folder, one package or a pair of packages. Package
 * first refuses missing pages and outputs that are also inputs, then writes the index documents
 * and hands the job to one of three routes. The routes and the check share the same collecting
 * functions, so a source that is added to those is checked as well. Packages are built as drafts
 * and take their places together with the companion; kept assets follow last.
 */
#include "export/package/packager.h"

#include <algorithm>
#include <cerrno>

#include "export/package/folder_output.h"
#include "export/package/generated_assets.h"
#include "export/package/index_documents.h"
#include "export/package/manifest.h"
#include "export/package/package_names.h"
#include "export/package/stacks.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

/// Everything but the overlays' files and the manifest.
ErrorCode AddPackageContents(const ArticlePackager& job, PackagerOutput& output) {
  const auto [indexFile, overlaysFile] = IndexFilesOf(job);
  // AddFile passes over a source that does not exist, so the check can run this before the index
  // documents are written.
  BROD_TRY(output.AddFile(indexFile, indexFile.Name()));
  BROD_TRY(output.AddFile(overlaysFile, overlaysFile.Name()));
  BROD_TRY(PreviewsStack(job.context).CollectResources(output));
  BROD_TRY(AssetsStack(job.context, job.assetRoot).CollectResources(output));
  BROD_TRY(AssetDependencyStack(job.context).CollectResources(output));
  for (const auto& [file, relativePath] : job.context.additionalPackageFiles) {
    // A path that is already taken is accepted only when both files have the same bytes.
    BROD_TRY(output.AddFile(file, relativePath));
  }
  return kSuccess;
}

ErrorCode AddOverlayResources(const ArticlePackager& job, PackagerOutput& output) {
  return OverlaysStack(job.context).CollectResources(output);
}

ErrorCode AddWholeArticle(const ArticlePackager& job, PackagerOutput& output) {
  BROD_TRY(AddPackageContents(job, output));
  BROD_TRY(AddOverlayResources(job, output));
  // Goes last, because the output's records are complete only once the other files are stored.
  return AddManifest(job, output);
}

PackagerOutput::Options OutputOptions(const ArticlePackager& job) {
  return {.showProgress = job.showProgress, .takeDigests = !IsLegacyFormat(job.context)};
}

/// Adds the files that the article is made of to `inputs`, and refuses an output among them.
/// Nothing is written.
ErrorCode CheckOutputs(const ArticlePackager& job, RunInputs& inputs) {
  // The inventory gets the failure code that the real output would use for the same refusal.
  PackagerOutputInventory sources(job.outputToDirectory ? kCannotCopyFileErr
                                                        : kCannotAddToPackageErr);
  BROD_TRY(AddPackageContents(job, sources));
  BROD_TRY(AddOverlayResources(job, sources));
  for (const PackagedFileRecord& record : sources.Records()) inputs.Add(record.source);
  // Added by itself, so that it counts as read whether or not a stack has stored it.
  inputs.Add(job.context.tocImageFile);
  const LXFile companion = job.companion ? job.companion->file : LXFile();
  return inputs.CheckOutputs({job.outputFile, job.context.overlayResourceFile, companion});
}

ErrorCode WriteCompanion(const ArticlePackager& job, const PackageDrafts& drafts,
                         std::optional<ReplacementFile>& draft) {
  return job.companion ? job.companion->write(drafts, draft) : kSuccess;
}

ErrorCode CommitCompanion(std::optional<ReplacementFile>& draft) {
  // The companion's writer may leave the draft empty, and then there is nothing to commit.
  return !draft || draft->Commit() ? kSuccess : kCannotClosePackageErr;
}

ErrorCode WriteFolder(const ArticlePackager& job, const RunInputs& inputs) {
  return WriteArticleFolder(job.outputFile, inputs, OutputOptions(job),
                            [&](PackagerOutput& output) { return AddWholeArticle(job, output); });
}

ErrorCode PackageToFolder(const ArticlePackager& job, const RunInputs& inputs) {
  BROD_TRY(WriteFolder(job, inputs));
  std::optional<ReplacementFile> companion;
  BROD_TRY(WriteCompanion(job, {}, companion));
  return CommitCompanion(companion);
}

/// Puts the packages and then the companion in their places as one commit, so that the companion
/// never stands beside packages other than those that it describes; the earlier ones stay as they
/// were unless all take their places.
ErrorCode PutInPlace(std::vector<DraftPlacement> placements,
                     std::optional<ReplacementFile>& companion) {
  if (companion) placements.push_back(companion->Placement());
  if (!host::Files().PutInPlace(placements)) return kCannotClosePackageErr;
  // The draft was moved without its own Commit(), so it has to be told that it is in place.
  if (companion) companion->Placed();
  return kSuccess;
}

ErrorCode PackageToUcf(const ArticlePackager& job) {
  const auto package = CreateVellumPackage(job.outputFile);
  if (!package) return kCannotCreatePackageErr;
  PackagerOutputUCF output(*package, OutputOptions(job));
  BROD_TRY(AddWholeArticle(job, output));
  // Closed before the companion is written, so that the draft which that describes is complete. A
  // return up to here leaves the earlier package alone, since the new bytes are still in the
  // draft.
  if (!package->Close()) return kCannotClosePackageErr;
  std::optional<ReplacementFile> companion;
  BROD_TRY(WriteCompanion(job, {.package = package->Draft()}, companion));
  if (!companion) return package->Commit() ? kSuccess : kCannotClosePackageErr;
  return PutInPlace({{package->Draft(), job.outputFile}}, companion);
}

/// The second package holds the overlays' files, and the only manifest.
ErrorCode PackageToUcfPair(const ArticlePackager& job) {
  const LXFile& secondFile = job.context.overlayResourceFile;
  // One file under two names would hold only the second package.
  if (secondFile.IsSameAs(job.outputFile) || secondFile.Canonical() == job.outputFile.Canonical()) {
    return ErrorUtils::TWFailWithSubject(kOutputIsInput, job.outputFile.Path());
  }

  const auto first = CreateVellumPackage(job.outputFile);
  if (!first) return kCannotCreatePackageErr;
  // The manifest is made from the second output, so no digests are asked for here.
  PackagerOutputUCF contents(*first, {.showProgress = job.showProgress});
  BROD_TRY(AddPackageContents(job, contents));
  if (!first->Close()) return kCannotClosePackageErr;

  const auto second = CreateVellumPackage(secondFile);
  if (!second) return kCannotCreatePackageErr;
  PackagerOutputUCF resources(*second, {.takeDigests = OutputOptions(job).takeDigests});
  BROD_TRY(AddOverlayResources(job, resources));
  BROD_TRY(AddManifest(job, resources));
  // Both packages are closed before either takes its place, so a failure in the second one leaves
  // both earlier files as they were.
  if (!second->Close()) return kCannotClosePackageErr;
  std::optional<ReplacementFile> companion;
  BROD_TRY(WriteCompanion(job, {.package = first->Draft(), .overlayResources = second->Draft()},
                          companion));
  return PutInPlace({{first->Draft(), job.outputFile}, {second->Draft(), secondFile}}, companion);
}

}  // namespace

ErrorCode Package(const ArticlePackager& given) {
  // A copy, so that assetRoot can get its default; its context still refers to the caller's.
  ArticlePackager job = given;
  if (!job.assetRoot.HasPath()) job.assetRoot = job.workFolder;
  const ArticleExportContext& context = job.context;
  // AddFile would pass over a missing page and report success, so the pages are checked here.
  const auto isMissing = [](const Asset& page) { return !page.main.file.Exists(); };
  if (const auto missing = std::ranges::find_if(context.Assets(), isMissing);
      missing != context.Assets().end()) {
    ErrorUtils::NoteSystemReason(missing->main.file, ENOENT);
    return kAssetUnreadableErr;
  }
  RunInputs inputs;
  // Also fills inputs, which KeptAssets::Plan and the folder route need afterwards.
  BROD_TRY(CheckOutputs(job, inputs));
  KeptAssets kept;
  if (job.keptAssets.HasPath()) {
    BROD_TRY(KeptAssets::Plan(job.assetRoot, job.keptAssets, job.assetRoot / kMetaInfFolder, inputs,
                              kept));
    BROD_TRY(kept.Prepare());
  }

  BROD_TRY(WriteIndexFiles(job));
  // A path for the second package does not make a pair by itself: without overlays everything goes
  // into one package. Output to a folder takes precedence over both.
  const bool isPair = context.overlayResourceFile.HasPath() && !context.overlays.empty();
  if (job.outputToDirectory) {
    BROD_TRY(PackageToFolder(job, inputs));
  } else {
    BROD_TRY(isPair ? PackageToUcfPair(job) : PackageToUcf(job));
  }
  // Reached only after the packages or the folder are in place, so an export that failed earlier
  // places no kept assets.
  return kept.Place();
}

}  // namespace brod
