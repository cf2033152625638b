/*
 * Brings the labels of a document's page items up to date when it is opened. The version label on
 * the document's root decides whether there is work to do; if so, each item's legacy keys are
 * turned into one batch of label changes. The stamp comes last, so a document whose migration
 * failed is not marked as done. New documents just get the stamp.
 */
#include "api/document_responder.h"

#include "api/document_items.h"
#include "host/commands.h"
#include "host/labels.h"
#include "native/item_queries.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

constexpr WideView kVersionKey = u"kOrvexQLM_Version";
constexpr int kCurrentVersion = 2;

// For these keys a legacy "true" says what "false" says under the current key, so the value must
// be turned round on the way.
bool HasOppositeMeaning(WideView legacyKey) {
  return legacyKey == property::kLegacySlideshowSwipeStop.legacyKey ||
         legacyKey == property::kHideBeforePlaying.legacyKey;
}

/// In any letter case, as the readers of these labels take them.
WideString Negated(WideString value) {
  const auto is = [&value](WideView word) { return EqualsIgnoringCase(value, word); };
  if (is(u"true") || is(u"yes")) return u"false";
  if (is(u"false") || is(u"no")) return u"true";
  // Text that is none of these words is kept as it is.
  return value;
}

/// Adds to `changes` what moves one setting to its current key, and takes it out of `defaultLabel`.
void MigrateLabelKey(UIDRef item, const TWString& legacyKey, const TWString& currentKey,
                     LabelList& changes, TWString& defaultLabel) {
  TWString value = host::Labels().GetLabel(item, legacyKey);
  // Queued even if the default label supplies the value below, so that the legacy key is blanked
  // either way.
  if (!value.empty()) changes.emplace_back(legacyKey, u"");

  if (MayStandInDefaultLabel(legacyKey)) {
    TWString embedded = ExtractSettingValue(defaultLabel, legacyKey);
    // A value found in the default label wins over the one under the item's own legacy key.
    if (!embedded.empty()) value = std::move(embedded);
  }
  if (value.empty()) return;
  // For a key with the opposite meaning, "Yes" is stored as "false"; for others it stays "Yes".
  changes.emplace_back(currentKey, HasOppositeMeaning(legacyKey) ? Negated(value) : value);
}

ErrorCode MigratePageItemLabels(UIDRef item) {
  IScriptLabel& labels = host::Labels();
  if (labels.GetLabels(item).empty()) return kSuccess;

  TWString defaultLabel = labels.GetDefaultLabel(item);
  LabelList changes;
  for (const auto& [legacyKey, currentKey] : LegacyLabelKeyMap()) {
    MigrateLabelKey(item, legacyKey, currentKey, changes, defaultLabel);
  }
  // `defaultLabel` is a working copy that the loop cuts settings from. It is written back only if
  // something was taken out.
  if (defaultLabel != labels.GetDefaultLabel(item)) {
    changes.emplace_back(kDefaultLabelKey, defaultLabel);
  }
  return changes.empty() ? kSuccess : labels.SetLabels(item, changes);
}

ErrorCode StampDocumentVersion(const IDocument& document) {
  return host::Labels().SetLabel(document.GetRoot(), kVersionKey, IntegerText(kCurrentVersion));
}

ErrorCode MigrateDocument(const IDocument& document) {
  const auto version = ParseLeadingReal(host::Labels().GetLabel(document.GetRoot(), kVersionKey));
  // A missing or unreadable version leads to migration, as 1 does; 2 and anything newer is left
  // alone.
  if (version && *version >= kCurrentVersion) return kSuccess;
  for (const UIDRef item : CollectDocumentPageItems(document)) {
    BROD_TRY(MigratePageItemLabels(item));
  }
  return StampDocumentVersion(document);
}

}  // namespace

ErrorCode BrodLXDocResponder::Respond(const Signal& signal) {
  if (!signal.document) return kSuccess;
  // Declared before the undo sequence and so destroyed after it: the sequence closes first, and
  // then the document's modified state is put back.
  const IDataBase::SaveRestoreModifiedState unchanged(*signal.document);
  const CmdUtils::AutoUndoSequence sequence;

  if (signal.id == kOpenedDocumentSignal) return MigrateDocument(*signal.document);
  // A new document that carries `ScratchDocument` details gets no stamp.
  if (signal.id == kNewDocumentSignal && !signal.Details<ScratchDocument>()) {
    return StampDocumentVersion(*signal.document);
  }
  return kSuccess;
}

}  // namespace brod
