/*
 * Writes XML property lists, above all the one that names an export's downloadable parts with
 * sizes and MD5 digests. `PlistGenerator` writes keys, values and containers to a stream, while
 * callbacks supply the content and report errors through their return codes. `DraftPropertyList`
 * runs such a callback into a draft file, which `WritePropertyList` commits at once and
 * `DraftPartsPlist` leaves to its caller. The parts are either one folder or up to two packages,
 * whose bytes may still be in drafts under other names.
 */
#include "export/package/property_list.h"

#include "export/package/checksum.h"
#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/export_options.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

// The name in front must match the root element that `DraftPropertyList` opens.
constexpr WideView kDoctype =
    uR"(plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd")";

WideString SizeText(std::uint64_t size) { return FromUtf8(std::to_string(size)); }

// The digest is taken before the dictionary is opened, so a folder that cannot be read leaves no
// half-written entry.
ErrorCode WritePlistDirectoryPart(PlistGenerator& plist, const LXFile& folder) {
  const auto digest = ComputeFolderChecksum(folder);
  if (!digest) return kCannotWritePropertyListErr;
  return plist.WriteDict([&] {
    plist.WriteString(u"directory", folder.Name());
    plist.WriteString(u"md5", *digest);
    return kSuccess;
  });
}

// `package` supplies only the name to list, and `bytes` is the file that is measured; they differ
// while the package is a draft. The caller supplies the digest because the two kinds of package
// are hashed in different ways.
ErrorCode WritePlistFilePart(PlistGenerator& plist, const LXFile& package, const LXFile& bytes,
                             const std::optional<WideString>& digest) {
  const auto totals = GetZipTotals(bytes);
  if (!digest || !totals) return kCannotWritePropertyListErr;
  return plist.WriteDict([&] {
    plist.WriteString(u"file", package.Name());
    plist.WriteDownloadSize(totals->compressedSize);
    plist.WriteInteger(u"uncompressedSize", totals->uncompressedSize);
    plist.WriteString(u"md5", *digest);
    return kSuccess;
  });
}

/// Where a listed package's bytes are: in its draft while it has one.
const LXFile& BytesOf(const LXFile& package, const LXFile& draft) {
  // Returns a reference to one of the arguments, so neither may be a temporary that ends before
  // the result is used.
  return draft.HasPath() ? draft : package;
}

// A missing package is skipped without an error, so the array may have no, one or two entries.
ErrorCode WriteParts(PlistGenerator& plist, const LXFile& output,
                     const ArticleExportOptions& options, const PackageDrafts& drafts) {
  if (options.OutputToDirectory) {
    BROD_TRY(CheckPartsPlistOutput(output, options));
    // An earlier list inside the folder must not count towards the digest that replaces it.
    const LXFile& earlier = options.OutputPlistFile;
    if (earlier.IsFile() && earlier.IsWithin(output)) host::Files().Remove(earlier);
    return WritePlistDirectoryPart(plist, output);
  }
  const LXFile& package = BytesOf(output, drafts.package);
  if (package.Exists()) {
    // The article's package has a canonical checksum, whereas the overlay resources below are
    // hashed raw. Swapping the modes would change the listed digests.
    BROD_TRY(WritePlistFilePart(plist, output, package, ComputePackageChecksumCanonical(package)));
  }
  // A second package from an earlier export does not belong to this one, which wrote none.
  if (drafts.package.HasPath() && !drafts.overlayResources.HasPath()) return kSuccess;
  const LXFile& resources = BytesOf(options.OverlayResourceFile, drafts.overlayResources);
  if (!resources.Exists()) return kSuccess;
  return WritePlistFilePart(plist, options.OverlayResourceFile, resources,
                            ComputePackageChecksum(resources, ChecksumMode::kRaw));
}

/// The list's document; `content` fills its "parts".
std::function<ErrorCode(PlistGenerator&)> PartsList(const LXFile& output,
                                                    const ArticleExportOptions& options,
                                                    const PackageDrafts& drafts) {
  // `drafts` is copied, but `output` and `options` are held by reference and must outlive the
  // returned function.
  return [&, drafts](PlistGenerator& plist) {
    return plist.WriteArray(u"parts", [&] { return WriteParts(plist, output, options, drafts); });
  };
}

// `draft` may be set even when `content` fails, since the containers are closed regardless. What
// becomes of it is up to the caller.
ErrorCode DraftPropertyList(const LXFile& file,
                            const std::function<ErrorCode(PlistGenerator&)>& content,
                            std::optional<ReplacementFile>& draft) {
  // The write callback returns nothing, so the content's code gets out through this variable. It
  // starts as success, and a draft that could not be made then turns it into
  // `kCannotWritePropertyListErr`; a failure of the content itself takes precedence.
  ErrorCode code = kSuccess;
  const auto write = [&](IXMLOutStream& xml) {
    const XmlElementScope root(xml, u"plist", {{u"version", u"1.0"}});
    const XmlElementScope array(xml, u"array");
    PlistGenerator plist(xml);
    code = plist.WriteDict([&] { return content(plist); });
  };
  draft = DraftXmlDocument(file, write, {.doctype = WideString(kDoctype)});
  return code == kSuccess && !draft ? kCannotWritePropertyListErr : code;
}

}  // namespace

void PlistGenerator::WriteString(WideView key, WideView text) {
  xmlWriter_.WriteTextElement(u"key", key);
  xmlWriter_.WriteTextElement(u"string", text);
}

void PlistGenerator::WriteInteger(WideView key, std::uint64_t number) {
  xmlWriter_.WriteTextElement(u"key", key);
  xmlWriter_.WriteTextElement(u"integer", SizeText(number));
}

// Takes the number as text, which leaves its format and precision to the caller.
void PlistGenerator::WriteReal(WideView key, WideView numberText) {
  xmlWriter_.WriteTextElement(u"key", key);
  xmlWriter_.WriteTextElement(u"real", numberText);
}

// The key must come before the container is opened, as a property list pairs each key with the
// element after it. The scope closes the array after `content` has returned, with or without an
// error.
ErrorCode PlistGenerator::WriteArray(WideView key, const Content& content) {
  xmlWriter_.WriteTextElement(u"key", key);
  const XmlElementScope array(xmlWriter_, u"array");
  return content();
}

ErrorCode PlistGenerator::WriteDict(WideView key, const Content& content) {
  xmlWriter_.WriteTextElement(u"key", key);
  return WriteDict(content);
}

ErrorCode PlistGenerator::WriteDict(const Content& content) {
  const XmlElementScope dict(xmlWriter_, u"dict");
  return content();
}

// Parts of 300 and 200 bytes leave `TotalSize` at 500. A size written with plain `WriteInteger` is
// not counted.
void PlistGenerator::WriteDownloadSize(std::uint64_t size) {
  WriteInteger(u"downloadSize", size);
  totalSize_ += size;
}

// The draft is committed even if the content failed, and the content's code is still the answer.
ErrorCode WritePropertyList(const LXFile& file,
                            const std::function<ErrorCode(PlistGenerator&)>& content) {
  std::optional<ReplacementFile> draft;
  const ErrorCode code = DraftPropertyList(file, content, draft);
  const bool written = draft && draft->Commit();
  return code == kSuccess && !written ? kCannotWritePropertyListErr : code;
}

// Empty drafts make `BytesOf` choose the final paths, so the packages must already be in place.
ErrorCode WritePartsPlist(const LXFile& output, const ArticleExportOptions& options) {
  return WritePropertyList(options.OutputPlistFile, PartsList(output, options, {}));
}

// Unlike `WritePropertyList`, this drops the draft on failure and does not commit it on success,
// so the list can wait for the packages.
ErrorCode DraftPartsPlist(const LXFile& output, const ArticleExportOptions& options,
                          const PackageDrafts& drafts, std::optional<ReplacementFile>& draft) {
  const ErrorCode code =
      DraftPropertyList(options.OutputPlistFile, PartsList(output, options, drafts), draft);
  if (code != kSuccess) draft.reset();
  return code;
}

// With a folder export and a list file, an ordinary file at `output` is an error, while a folder
// or nothing at all passes. For other exports the answer is success whatever `output` is.
ErrorCode CheckPartsPlistOutput(const LXFile& output, const ArticleExportOptions& options) {
  const bool listsAFolder = options.OutputToDirectory && options.OutputPlistFile.HasPath();
  // A folder that is missing is made by the export.
  return listsAFolder && output.Exists() && !output.IsFolder() ? kCannotWritePropertyListErr
                                                               : kSuccess;
}

}  // namespace brod
