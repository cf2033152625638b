#include "headless/collect/collect.h"

#include <set>

#include "headless/collect/document_references.h"
#include "headless/collect/link_copier.h"
#include "host/alerts.h"
#include "host/commands.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/folder_hold.h"
#include "host/progress.h"
#include "host/run_inputs.h"
#include "host/temporary_files.h"

namespace headless {
namespace {

/// Why the documents cannot go into the folder; empty when they can.
WideString FindObstacle(const std::vector<IDocument*>& documents, const LXFile& folder) {
  if (folder.Exists() && !folder.IsFolder()) return folder.Path() + u" is not a folder";
  std::set<WideString> names;
  for (const IDocument* document : documents) {
    const WideString name = document->GetName();
    const LXFile copy = folder / name;
    if (!document->GetFile().HasPath()) return u"A document must be saved before it is collected";
    if (!names.insert(name).second) return u"Two of the documents are called " + name;
    if (copy.IsSameAs(document->GetFile())) return u"The copy would replace " + name + u" itself";
    if (copy.IsReadOnly()) return copy.Path() + u" is read-only";
  }
  return {};
}

ErrorCode WarnOfMissingLinks(const IDocument& document, const PackageOptions& options) {
  std::set<WideString> missing;
  for (const LinkRef& link : host::Links().GetLinks(document)) {
    if (host::Links().GetState(link) == LinkState::kMissing && IsToBeCopied(link, options)) {
      missing.insert(host::Links().GetFile(link).Name());
    }
  }
  if (missing.empty()) return kSuccess;
  const WideString text = document.GetName() + u": the package will lack " +
                          Join({missing.begin(), missing.end()}, u", ");
  const AlertAnswer answer = CAlert::WarningAlertWithDontShowAgain(kMissingLinksAlert, text);
  return answer == AlertAnswer::kCancel ? kCancel : kSuccess;
}

/// One run. Unless `Run` succeeds, what it has added to the folder goes with it.
class Packaging : Pinned {
 public:
  Packaging(const std::vector<IDocument*>& documents, const PackageDetails& details)
      : documents_(documents), details_(WithPlacements(details)), links_(details_, added_) {}

  ~Packaging() {
    drafts_.clear();
    if (result_ != kSuccess) added_.Remove();
    ErrorUtils::TWSetGlobalErrorCode(result_);
    const ServiceID signal = IsBook() ? kAfterPackageBookSignal : kAfterPackageDocumentSignal;
    static_cast<void>(host::Signals().Send({signal, nullptr, details_}));
    ErrorUtils::TWSetGlobalErrorCode(kSuccess);
  }

  CollectResult Run() {
    result_ = CollectAll();
    return {result_, problem_};
  }

 private:
  PackageDetails WithPlacements(PackageDetails details) {
    details.placements = &responderDrafts_;
    return details;
  }

  bool IsBook() const { return documents_.size() > 1; }
  LXFile CopyOf(const IDocument& document) const { return details_.folder / document.GetName(); }

  ErrorCode Fail(WideString problem) {
    problem_ = std::move(problem);
    return kFailure;
  }

  ErrorCode CollectAll() {
    ProgressBar progress(u"kCollectingDocuments", std::ssize(documents_));
    for (IDocument* document : documents_) {
      progress.DoTask(document->GetName());
      const IDataBase::SaveRestoreModifiedState unchanged(*document);
      CmdUtils::AbortableCommandSequence forTheCopy;
      BROD_TRY(forTheCopy.Record([&] { return Collect(*document); }));
    }
    BROD_TRY(host::CheckCancelled());
    return PutDraftsInPlace();
  }

  ErrorCode Collect(IDocument& document) {
    BROD_TRY(WarnOfMissingLinks(document, details_.options));
    if (!added_.CreateFolder(details_.folder)) {
      return Fail(u"The folder " + details_.folder.Path() + u" cannot be made");
    }
    // One collect at a time looks for the copies that it can take in the folder and puts its own
    // in place: another's that this one took could otherwise go with that one's failure.
    if (const ErrorCode held =
            hold_.Take(details_.folder,
                       u"Waiting for another collect that uses " + details_.folder.Path() + u"...");
        held != kSuccess) {
      return held == kCancel ? held
                             : Fail(u"The folder " + details_.folder.Path() + u" cannot be held");
    }
    const ServiceID signal = IsBook() ? kBeforePackageBookSignal : kBeforePackageDocumentSignal;
    BROD_TRY(host::Signals().Send({signal, &document, details_}));

    BROD_TRY(CollectLinks(document));
    RedirectDocumentReferences(
        document, details_.options.updateLinks ? documents_ : std::vector<IDocument*>());

    const ReplacementFile& draft = drafts_.emplace_back(CopyOf(document));
    if (draft && host::Documents().SaveCopy(document, draft.Path()) == kSuccess) return kSuccess;
    return Fail(CopyOf(document).Path() + u" cannot be written");
  }

  ErrorCode CollectLinks(const IDocument& document) {
    const std::vector<LinkRef> links = host::Links().GetLinks(document);
    ProgressBar progress(u"kCopyingLinkedFiles", std::ssize(links));
    for (const LinkRef& link : links) {
      const LXFile file = host::Links().GetFile(link);
      progress.DoTask(file.Name());
      BROD_TRY(host::CheckCancelled());
      if (links_.Collect(link) != kSuccess) return Fail(file.Path() + u" cannot be copied");
    }
    return kSuccess;
  }

  /// Last of all, so that earlier documents in the folder outlast whatever else may fail, and as
  /// one commit: the copies and the responders' folders come first, so that no document names one
  /// that is not there, and a run killed on the way leaves the next run to finish it.
  ErrorCode PutDraftsInPlace() {
    std::vector<DraftPlacement> placements;
    links_.MakePlaces(placements);
    placements.insert(placements.end(), responderDrafts_.begin(), responderDrafts_.end());
    std::vector<LXFile> newCopies;
    for (std::size_t i = 0; i < documents_.size(); ++i) {
      const LXFile copy = CopyOf(*documents_[i]);
      if (!copy.Exists()) newCopies.push_back(copy);
      placements.push_back(drafts_[i].Placement());
    }
    if (!host::Files().PutInPlace(placements)) {
      return Fail(u"The package cannot be put in " + details_.folder.Path());
    }
    links_.NotePlaced();
    for (ReplacementFile& draft : drafts_) draft.Placed();
    for (LXFile& copy : newCopies) added_.Note(std::move(copy));
    return kSuccess;
  }

  FolderHold hold_;
  const std::vector<IDocument*>& documents_;
  /// Of the responders, given in `details_`.
  std::vector<DraftPlacement> responderDrafts_;
  const PackageDetails details_;
  AddedFiles added_;
  LinkCopier links_;
  /// One for each document.
  std::vector<ReplacementFile> drafts_;
  ErrorCode result_ = kFailure;
  WideString problem_;
};

}  // namespace

CollectResult CollectDocuments(const std::vector<IDocument*>& documents,
                               const PackageDetails& details) {
  WideString obstacle = FindObstacle(documents, details.folder);
  if (!obstacle.empty()) return {kFailure, std::move(obstacle)};
  // The copies of the documents are all that replaces anything in the folder.
  const RunInputs inputs;
  for (const IDocument* document : documents) {
    const ErrorCode code = inputs.CheckOutput(details.folder / document->GetName());
    if (code != kSuccess) return {code};
  }
  return Packaging(documents, details).Run();
}

}  // namespace headless
