#include "export/package/folder_output.h"

#include <cerrno>
#include <set>

#include "export/package/package_names.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/temporary_files.h"
#include "host/xml.h"
#include "shared/error_codes.h"
#include "shared/temporary_names.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr WideView kDraftPrefix = u".draft-";
constexpr std::size_t kUniqueDigits = 8;
constexpr WideView kHexDigits = u"0123456789abcdef";

ErrorCode FolderFailure(const LXFile& folder, int reason) {
  ErrorUtils::NoteSystemReason(folder, reason);
  return kCannotCreateFolderErr;
}

/// The files that a manifest lists, by their paths in the article.
class ManifestPaths final : public SAXContentHandlerBase {
 public:
  void StartElement(WideView name, const XMLAttributes& attributes) override {
    if (name != u"resource") return;
    for (const XMLAttribute& attribute : attributes) {
      if (attribute.name == u"href" && IsContainedPath(attribute.value)) {
        paths.insert(attribute.value);
      }
    }
  }

  std::set<WideString> paths;
};

std::set<WideString> EarlierManifestPaths(const LXFile& folder) {
  ManifestPaths handler;
  const LXFile manifest = folder / kManifestName;
  if (!manifest.IsFile() || manifest.IsSymbolicLink()) return {};
  const auto stream = host::Files().OpenRead(manifest);
  if (!stream || !host::Xml().Parse(*stream, handler)) return {};
  return handler.paths;
}

/// A folder of generated overlay files from an export by an earlier version, which named each
/// after the export's temporary folder.
bool IsNumberedResourceFolder(const LXFile& entry) {
  const WideString name = entry.Name();
  return entry.IsFolder() && !entry.IsSymbolicLink() &&
         name.size() == kResourceFolderPrefix.size() + kUniqueDigits &&
         name.starts_with(kResourceFolderPrefix) &&
         name.find_first_not_of(kHexDigits, kResourceFolderPrefix.size()) == WideString::npos;
}

/// What the earlier export left in `folder` that the new one, which wrote `written`, did not.
std::vector<LXFile> StaleEntries(const LXFile& folder, const std::set<WideString>& earlier,
                                 const PackagerOutput& written) {
  std::vector<LXFile> stale;
  for (const WideString& path : earlier) {
    if (!written.HasFile(path) && (folder / path).IsFile()) stale.push_back(folder / path);
  }
  for (const WideView name :
       {kArticleIndexName, kLegacyIndexName, kOverlaysDocumentName, kManifestName}) {
    if (!written.HasFile(name) && (folder / name).IsFile()) stale.push_back(folder / name);
  }
  const LXFile resources = folder / kOverlayResourcesFolder;
  // Only the names are looked at, and a link is no such folder: this reads no asset folder.
  for (const LXFile& entry : host::Files().List(resources).value_or(std::vector<LXFile>())) {
    if (IsNumberedResourceFolder(entry)) stale.push_back(entry);
  }
  return stale;
}

/// The files of the draft, each of which is to take its place in `folder`.
struct Move {
  LXFile from;
  LXFile to;
};

ErrorCode PlanMoves(const LXFile& draft, const LXFile& folder, const PackagerOutput& output,
                    const RunInputs& inputs, std::vector<Move>& moves) {
  for (const PackagedFileRecord& record : output.Records()) {
    const LXFile target = folder / record.relativePath;
    // A file that the article takes from the folder itself is in its place already.
    if (record.source.IsSameAs(target)) continue;
    BROD_TRY(inputs.CheckOutput(target));
    if (target.IsFolder()) {
      ErrorUtils::NoteSystemReason(target, EISDIR);
      return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, target.Path());
    }
    moves.push_back({draft / record.relativePath, target});
  }
  return kSuccess;
}

ErrorCode CheckRemovals(const std::vector<LXFile>& stale, const RunInputs& inputs) {
  for (const LXFile& entry : stale) {
    BROD_TRY(inputs.CheckOutput(entry));
    if (!entry.IsFolder()) continue;
    for (const LXFile& inner : host::ListRecursively(entry).value_or(std::vector<LXFile>())) {
      BROD_TRY(inputs.CheckOutput(inner));
    }
  }
  return kSuccess;
}

/// Removes each entry, and then the folders below `folder` that it leaves empty.
ErrorCode RemoveStale(const LXFile& folder, const std::vector<LXFile>& stale) {
  for (const LXFile& entry : stale) {
    if (!host::Files().Remove(entry)) {
      return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, entry.Path());
    }
    for (LXFile parent = entry.Parent();
         parent != folder && parent.IsWithin(folder) &&
         host::Files().List(parent).value_or(std::vector{parent}).empty();
         parent = parent.Parent()) {
      host::Files().Remove(parent);
    }
  }
  return kSuccess;
}

/// The highest folder above `folder`, or itself, that does not exist yet.
LXFile FirstMissing(const LXFile& folder) {
  LXFile missing;
  for (LXFile path = folder; path.HasPath() && !path.Exists(); path = path.Parent()) {
    if (path.Parent() == path) break;
    missing = path;
  }
  return missing;
}

}  // namespace

ErrorCode CheckOutputFolder(const LXFile& folder) {
  LXFile existing = folder;
  while (existing.HasPath() && !existing.Exists() && !existing.IsSymbolicLink() &&
         existing.Parent() != existing) {
    existing = existing.Parent();
  }
  const int reason = existing.FolderWriteError();
  return reason == 0 ? kSuccess : FolderFailure(existing, reason);
}

ErrorCode WriteArticleFolder(const LXFile& folder, const RunInputs& inputs,
                             PackagerOutput::Options options,
                             const std::function<ErrorCode(PackagerOutput&)>& write) {
  BROD_TRY(CheckOutputFolder(folder));
  TemporaryPath made(FirstMissing(folder));
  if (!host::Files().CreateFolder(folder)) {
    return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, folder.Path());
  }
  const TemporaryPath draft(host::Files().CreateUniqueFolder(folder, kDraftPrefix));
  if (!draft) return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, folder.Path());

  PackagerOutputDirectory output(draft.Path(), PackagerOutputDirectory::EarlierFiles::kReplace,
                                 inputs, options);
  BROD_TRY(write(output));
  std::vector<Move> moves;
  BROD_TRY(PlanMoves(draft.Path(), folder, output, inputs, moves));
  // The earlier manifest was read only to learn what the export before this one left.
  const host::InputRewrite earlierManifest(folder / kManifestName);
  const std::vector<LXFile> stale = StaleEntries(folder, EarlierManifestPaths(folder), output);
  BROD_TRY(CheckRemovals(stale, inputs));

  made.Keep();
  for (const Move& move : moves) {
    if (!host::Files().CreateFolder(move.to.Parent())) {
      return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, move.to.Parent().Path());
    }
    if (!host::Files().Rename(move.from, move.to)) {
      return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, move.to.Path());
    }
  }
  return RemoveStale(folder, stale);
}

}  // namespace brod
