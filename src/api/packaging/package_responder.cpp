/*
 * Answers the host's signals around the packaging of a document or a book by copying overlay files
 * beforehand and settling the copies afterwards. A signal before packaging sets up the copier,
 * gathers the assets, warns of missing ones and copies the rest. The signal after it puts the
 * copies in place or removes them, depending on the global error code, and then drops the copier.
 * The copier is the only state kept between signals, and the package folder ties it to its
 * packaging.
 */
#include "api/packaging/package_responder.h"

#include "host/alerts.h"
#include "host/error_utils.h"
#include "host/translation.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// `kCancel` unless the user goes on without the assets.
ErrorCode WarnMissingOverlayAssets(const IDocument& document, const std::set<TWString>& pages,
                                   bool isInBook) {
  if (pages.empty()) return kSuccess;
  const WideString list = Join({pages.begin(), pages.end()}, u", ");
  const WideString message =
      isInBook ? host::Translate(u"kBrodLXPackageBookMissingOverlayAssetsMsg",
                                 {document.GetName(), list})
               : host::Translate(u"kBrodLXPackageMissingOverlayAssetsMsg", {list});
  const AlertAnswer answer = CAlert::WarningAlertWithDontShowAgain(
      isInBook ? kBookMissingOverlayAssetsAlert : kMissingOverlayAssetsAlert, message);
  // Every answer but a cancel goes on, and the pages listed are then packaged without those files.
  return answer == AlertAnswer::kCancel ? kCancel : kSuccess;
}

}  // namespace

ErrorCode BrodLXPackageResponder::Respond(const Signal& signal) {
  const auto* details = signal.Details<PackageDetails>();
  if (!details) return kSuccess;

  if (signal.id == kBeforePackageDocumentSignal) {
    return BeginPackaging(signal.document, *details, Subject::kDocument);
  }
  if (signal.id == kBeforePackageBookSignal) {
    return BeginPackaging(signal.document, *details, Subject::kBook);
  }
  if (signal.id == kAfterPackageDocumentSignal || signal.id == kAfterPackageBookSignal) {
    // The result is read from the global error code, not from the signal's details. That is why a
    // failure in BeginPackaging is stored there as well as returned.
    EndPackaging(details->folder, ErrorUtils::TWGetGlobalErrorCode());
  }
  return kSuccess;
}

ErrorCode BrodLXPackageResponder::BeginPackaging(const IDocument* document,
                                                 const PackageDetails& details, Subject subject) {
  // A book sends this signal again for its further documents. When the folder is the same, the
  // copier stays and still knows what it copied for the earlier ones. A single document starts
  // afresh even in the same folder.
  const bool continuesBook =
      subject == Subject::kBook && copier_ && copier_->PackageFolder() == details.folder;
  // This comes before the early return below, so that a packaging without linked files cannot end
  // with the copier of an earlier one.
  if (!continuesBook) copier_.emplace(details.folder, details.placements);
  if (!details.options.copyLinkedFiles || !document || !details.folder.HasPath()) return kSuccess;

  const ErrorCode code = TakeAssetsAlong(*document, details.options, subject);
  if (code != kSuccess) {
    // The copier is shared across a book, so a failure in its third document also takes away what
    // the first two added. The global code is set after the clean-up, so it holds the code that
    // ended the packaging.
    EndPackaging(details.folder, code);
    ErrorUtils::TWSetGlobalErrorCode(code);
  }
  return code;
}

void BrodLXPackageResponder::EndPackaging(const LXFile& folder, ErrorCode result) {
  // Copies are settled only for the folder they were made for. There may be no copier at all, as
  // when BeginPackaging has already failed and cleared it before the host sends the signal after
  // packaging.
  if (copier_ && copier_->PackageFolder() == folder) {
    if (result == kSuccess) {
      copier_->PutInPlace();
    } else {
      copier_->RemovePackagedOverlayAssets();
    }
  }
  copier_.reset();
}

ErrorCode BrodLXPackageResponder::TakeAssetsAlong(const IDocument& document,
                                                  const PackageOptions& options, Subject subject) {
  const DocumentOverlayAssets assets = CollectOverlayAssets(document, options);
  // The warning comes before the first copy, so a user who cancels has not waited for files to be
  // copied.
  BROD_TRY(
      WarnMissingOverlayAssets(document, assets.pagesWithMissingAssets, subject == Subject::kBook));
  return copier_->PackageOverlayAssets(assets.found, options.updateLinks);
}

}  // namespace brod
