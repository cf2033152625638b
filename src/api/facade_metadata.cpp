/*
 * Implements the facade's access to an article's metadata, a map of text values that the caller
 * holds by pointer. The setters check for null, then store under a fixed key or the caller's own;
 * most go through StoreMetadataValue, and the two times through StoreMetadataTime, which first
 * writes them as ISO text.
 */
#include <new>

#include "api/broadsheet_facade.h"
#include "export/metadata.h"
#include "host/iso_time.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

// The common end of the text setters, which keeps the answer for a null map the same among them.
ErrorCode StoreMetadataValue(Metadata* metadata, WideView key, WideView value) {
  if (!metadata) return kNoMetadataErr;
  metadata->SetValue(key, value);
  return kSuccess;
}

ErrorCode StoreMetadataTime(Metadata* metadata, WideView key, LXTime time) {
  if (!metadata) return kNoMetadataErr;
  std::optional<WideString> text = FormatIsoTime(time);
  if (!text) text = FormatIsoTime(LXTime::CurrentTime());
  // If even the present time cannot be written, the key stays as it was and the answer is still
  // kSuccess.
  if (text) metadata->SetValue(key, *text);
  return kSuccess;
}

}  // namespace

// Null when memory runs out, which the setters then answer with kNoMetadataErr.
Metadata* BroadsheetFacade::CreateMetadata() { return new (std::nothrow) Metadata; }

ErrorCode BroadsheetFacade::SetMetadataDate(Metadata* metadata, LXTime time) {
  return StoreMetadataTime(metadata, metadata_key::kDate, time);
}

ErrorCode BroadsheetFacade::SetMetadataLastUpdated(Metadata* metadata, LXTime time) {
  return StoreMetadataTime(metadata, metadata_key::kLastUpdated, time);
}

ErrorCode BroadsheetFacade::SetMetadataVellumNumber(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kVellumNumber, text);
}

ErrorCode BroadsheetFacade::SetMetadataMagazineTitle(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kMagazineTitle, text);
}

ErrorCode BroadsheetFacade::SetMetadataDescription(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kDescription, text);
}

ErrorCode BroadsheetFacade::SetMetadataCategory(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kCategory, text);
}

ErrorCode BroadsheetFacade::SetMetadataTitle(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kTitle, text);
}

ErrorCode BroadsheetFacade::SetMetadataAuthor(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kAuthor, text);
}

ErrorCode BroadsheetFacade::SetMetadataKicker(Metadata* metadata, WideView text) {
  return StoreMetadataValue(metadata, metadata_key::kKicker, text);
}

ErrorCode BroadsheetFacade::SetMetadataIsAdvertisement(Metadata* metadata, bool isAdvertisement) {
  if (!metadata) return kNoMetadataErr;
  // The map itself decides how a boolean is written, so this does not go through
  // StoreMetadataValue.
  metadata->SetBoolean(metadata_key::kIsAdvertisement, isAdvertisement);
  return kSuccess;
}

ErrorCode BroadsheetFacade::SetMetadataTags(Metadata* metadata,
                                            const std::vector<WideString>& tags) {
  // Unlike `Join`, this puts no comma after leading empty tags.
  WideString text;
  // The comma depends on the text so far and not on the position. An empty tag, "a", another empty
  // tag and "b" give "a,,b": the leading one vanishes, the inner one leaves its comma. An empty
  // list stores an empty text, which replaces earlier tags.
  for (const WideString& tag : tags) {
    if (!text.empty()) text += u',';
    text += tag;
  }
  return StoreMetadataValue(metadata, metadata_key::kTags, text);
}

// The key is not compared with the fixed ones, so this can also overwrite a value such as the
// title.
ErrorCode BroadsheetFacade::SetMetadataValue(Metadata* metadata, WideView key, WideView value) {
  return StoreMetadataValue(metadata, key, value);
}

std::optional<WideString> BroadsheetFacade::GetMetadataValue(const Metadata* metadata,
                                                             WideView key) {
  return metadata ? metadata->GetValue(key) : std::nullopt;
}

// SetVellumJobMetadata also calls this, for the map that it replaces.
void BroadsheetFacade::DeleteMetadata(Metadata* metadata) { delete metadata; }

}  // namespace brod
