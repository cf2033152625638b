/*
 * Writes a property list that opens with an array of parts and goes on with the publication's own
 * entries. The parts are the manifest, the articles and the packed extra folders, in that order.
 * Sizes and digests are taken from the files as they lie on disk, so the manifest, the article
 * files and the folder parts must be finished before `WriteMergedPlist` runs. The list grows in a
 * replacement file, which takes its final place only when every step has succeeded.
 */
#include "export/publication/merged_plist.h"

#include "export/metadata.h"
#include "export/package/checksum.h"
#include "export/package/property_list.h"
#include "export/publication/merged_manifest.h"
#include "export/publication/publication_files.h"
#include "shared/error_codes.h"
#include "shared/word_table.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

// Pairs the name written to the list with the metadata key that supplies its value; the entries
// are written in this order.
constexpr Word<WideView> kMetadataKeys[] = {
    {u"desc", metadata_key::kDescription},
    {u"magazine", metadata_key::kMagazineTitle},
    {u"number", metadata_key::kVellumNumber},
};

// `root` stays empty and `uncompressedSize` unset for the manifest, which is no ZIP file. The
// empty `root` is still written, the missing size is not.
struct Part {
  LXFile file;
  WideString id;
  WideString root;
  std::optional<std::uint64_t> uncompressedSize;
};

// A size that can't be read is listed as 0, and a digest that can't be computed is left out;
// neither ends the list.
ErrorCode WritePart(PlistGenerator& plist, const Part& part) {
  return plist.WriteDict([&] {
    plist.WriteDownloadSize(part.file.Size().value_or(0));
    if (part.uncompressedSize) plist.WriteInteger(u"uncompressedSize", *part.uncompressedSize);
    plist.WriteString(u"id", part.id);
    plist.WriteString(u"src", part.file.Name());
    plist.WriteString(u"file", part.file.Name());
    plist.WriteString(u"root", part.root);
    plist.WriteString(u"status", u"downloadable");
    if (const auto digest = ComputeFileChecksum(part.file, DigestText::kHex)) {
      plist.WriteString(u"md5", *digest);
    }
    return kSuccess;
  });
}

ErrorCode WritePlistManifestPart(PlistGenerator& plist, const LXFile& manifestFile) {
  return WritePart(plist, {.file = manifestFile, .id = u"vellumManifest"});
}

// The ZIP totals are read before the entry is begun, so an unreadable package fails without a
// half-written dictionary. The one ID serves as both `id` and `root`.
ErrorCode WritePlistPartEntry(PlistGenerator& plist, const LXFile& file, const WideString& id) {
  const auto totals = GetZipTotals(file);
  if (!totals) return kCannotWritePropertyListErr;
  return WritePart(plist, {file, id, id, totals->uncompressedSize});
}

ErrorCode WriteZippedParts(PlistGenerator& plist, const VellumJob& job,
                           const std::vector<LXFile>& articleFiles, const LXFile& outputFolder) {
  // Files and articles are paired by index: the file gives the name, size and digest, the job
  // gives the ID. Lists of different lengths would pair wrongly or read past the end.
  if (articleFiles.size() != job.articles.size()) return kCannotWritePropertyListErr;
  for (std::size_t i = 0; i < articleFiles.size(); ++i) {
    BROD_TRY(WritePlistPartEntry(plist, articleFiles[i], job.articles[i].contentStackID));
  }
  for (const LXFile& folder : job.extraFolders) {
    const LXFile part = PartFileOf(folder, outputFolder);
    // Only the folder form packs extra folders as parts. In the other forms no part file is there,
    // and the folder is passed over without an error.
    if (part.Exists()) BROD_TRY(WritePlistPartEntry(plist, part, folder.Name()));
  }
  return kSuccess;
}

ErrorCode WritePlistMetadata(PlistGenerator& plist, const Metadata& metadata) {
  return plist.WriteDict(u"metadata", [&] {
    for (const auto& [written, key] : kMetadataKeys) {
      const WideString value = metadata.GetText(key);
      if (!value.empty()) plist.WriteString(written, value);
    }
    WideString date = metadata.GetText(metadata_key::kDate);
    // The first "T" becomes a space, so a value ending in "08T14:30" ends in "08 14:30". A date
    // without a "T" gives no `publicationDate`.
    if (const std::size_t separator = date.find(u'T'); separator != WideString::npos) {
      date[separator] = u' ';
      plist.WriteString(u"publicationDate", date);
    }
    return kSuccess;
  });
}

ErrorCode WritePlistVellumEntry(PlistGenerator& plist, const VellumJob& job) {
  plist.WriteString(u"id", MakeVellumId(*job.metadata));
  BROD_TRY(WritePlistMetadata(plist, *job.metadata));
  plist.WriteString(u"orientation", OrientationWord(job.settings.orientation));
  plist.WriteReal(u"price", u"0.00");
  plist.WriteString(u"baseURL", u"");
  plist.WriteString(u"state", u"purchasable");
  plist.WriteString(u"version", FormatVersionTriple(kPlistFormatVersion));
  // The total is asked of the generator that has written the parts, so this entry has to come
  // after them.
  plist.WriteInteger(u"downloadSize", plist.TotalSize());
  return kSuccess;
}

}  // namespace

LXFile MergedPlistFile(const LXFile& manifestFile) {
  return manifestFile.Parent() / u"Vellum.plist";
}

ErrorCode WriteMergedPlist(const LXFile& manifestFile, const VellumJob& job,
                           const std::vector<LXFile>& articleFiles, const LXFile& outputFolder) {
  // A list that breaks off must not take the place of the earlier one.
  ReplacementFile file(MergedPlistFile(manifestFile));
  BROD_TRY(WritePropertyList(file.Path(), [&](PlistGenerator& plist) {
    BROD_TRY(plist.WriteArray(u"parts", [&] {
      BROD_TRY(WritePlistManifestPart(plist, manifestFile));
      return WriteZippedParts(plist, job, articleFiles, outputFolder);
    }));
    return WritePlistVellumEntry(plist, job);
  }));
  return file.Commit() ? kSuccess : kCannotWritePropertyListErr;
}

}  // namespace brod
