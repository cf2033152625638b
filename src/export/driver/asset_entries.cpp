/*
 * Turns dictionary entries into assets and dependencies, and checks their values before it fills
 * in the result. ReadAssetEntry sets the whole asset with its main file, then adds the thumbnail
 * and the scrubber from the same entry. If one of those two fails, the asset already holds its
 * main file, so only the returned code tells whether it is complete.
 */
#include "export/driver/asset_entries.h"

#include "export/publication/html_pagination.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/image_files.h"
#include "shared/word_table.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

// These are the only types that an entry can name. Any other word, "pdf" included, makes
// ReadAssetEntry refuse the entry.
constexpr Word<AssetType> kTypeWords[] = {{u"web", AssetType::kWeb},
                                          {u"image", AssetType::kRaster}};
constexpr Word<Orientation> kOrientationWords[] = {{u"portrait", Orientation::kPortrait},
                                                   {u"landscape", Orientation::kLandscape}};

ErrorCode AddRenditionFromEntry(const ObjectPtr& entry, WideView key, Asset& asset,
                                RenditionRole role) {
  const std::optional<LXFile> file = GetDictFile(entry, key);
  // Both extra renditions are optional: an entry without the key succeeds, and the role stays
  // empty.
  if (!file) return kSuccess;
  // A rendition that cannot be read would be left out unseen.
  if (!host::RequireReadable(*file)) return kAssetUnreadableErr;
  // Only images can be measured, so the rendition is never a PDF.
  const std::optional<PixelSize> size = ReadImageFileDimensions(*file);
  if (!size) return ErrorUtils::TWFailWithSubject(kAssetUnreadableErr, file->Path());
  asset.AddRendition(
      role, {.file = *file, .type = AssetType::kRaster, .size = *size, .includesOverlays = true});
  return kSuccess;
}

}  // namespace

ErrorCode ReadAssetEntry(const ObjectPtr& entry, Asset& asset) {
  if (!entry) return kFailure;
  const std::optional<LXFile> file = GetDictFile(entry, u"file");
  // A missing side becomes -1 and is refused below together with negative ones, so a width of 768
  // without a height gives kAssetUnreadableErr. A side of 0 passes.
  const std::int32_t width = GetDictInt(entry, u"width").value_or(-1);
  const std::int32_t height = GetDictInt(entry, u"height").value_or(-1);
  // The type is required, since a missing one matches no word. A missing orientation means
  // portrait, but an unknown word for it is refused.
  const auto type = FindValue(kTypeWords, GetDictString(entry, u"type").value_or(u""));
  const auto orientation =
      FindValue(kOrientationWords, GetDictString(entry, u"orientation").value_or(u"portrait"));
  if (!file || width < 0 || height < 0 || !type || !orientation) return kAssetUnreadableErr;

  // The lambda ends the question scope before the renditions are read, so that it does not cover
  // their failures. A page for which there is no answer counts as not paginated.
  const bool paginated = [&] {
    // The page is not required to be there, and so it is only asked about.
    const ErrorUtils::QuestionScope question;
    return type == AssetType::kWeb && IsPaginatedHtml(*file).value_or(false);
  }();
  // This assignment also empties the thumbnail and the scrubber that the asset had, and so has to
  // come before they are added. The casts keep the values, as negative sides were refused above.
  asset = {.orientation = *orientation,
           .main = {.file = *file,
                    .type = *type,
                    .size = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)},
                    .includesOverlays = true,
                    .pdfPageNumber = 1,
                    .pagination = paginated ? Pagination::kLegacy : Pagination::kNone}};
  BROD_TRY(AddRenditionFromEntry(entry, u"thumbnail", asset, RenditionRole::kThumbnail));
  return AddRenditionFromEntry(entry, u"scrubber", asset, RenditionRole::kScrubber);
}

ErrorCode ReadDependencyEntry(const ObjectPtr& entry, AssetDependency& dependency) {
  if (!entry) return kFailure;
  const std::optional<LXFile> file = GetDictFile(entry, u"file");
  // A file that is not there would be left out of the package unseen.
  if (!file || !host::RequireReadable(*file)) return kInvalidAssetEntryErr;
  // Without a relativePath the file lands under its own name. A given path is checked as well:
  // "css/main.css" stays within the package, while "../main.css" leaves it.
  const WideString path = GetDictString(entry, u"relativePath").value_or(file->Name());
  if (!IsContainedPath(path)) return kInvalidAssetEntryErr;
  dependency = {.file = *file, .relativePath = KPath(path), .compress = true};
  return kSuccess;
}

}  // namespace brod
