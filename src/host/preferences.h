#pragma once

#include <cstdint>
#include <string_view>

#include "host/document.h"

/// Carries named values to or from the place where preferences are kept. When it reads, a value
/// that is not there, or is of another type, stays as it is.
class IPreferenceStream : Pinned {
 public:
  virtual ~IPreferenceStream() = default;

  virtual void XferBool(std::string_view name, bool& value) = 0;
  virtual void XferInt16(std::string_view name, std::int16_t& value) = 0;
  virtual void XferInt32(std::string_view name, std::int32_t& value) = 0;
  virtual void XferString(std::string_view name, TWString& value) = 0;
  /// True when the values come from the store, false when they go to it.
  virtual bool IsReading() const = 0;
};

/// The base of an interface that a plug-in adds to a workspace, and whose values last with it.
class IPersistentPreferences : public ITWUnknown {
 public:
  /// What sets them apart from a document's other preferences.
  virtual std::string_view GetStorageName() const = 0;
  /// Passes every value through `stream`, in the same order both ways.
  virtual void ReadWrite(IPreferenceStream& stream) = 0;
};

class IPreferenceStore : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40602};

  /// Gives `preferences` the values that `document` keeps for them.
  virtual void Load(const IDocument& document, IPersistentPreferences& preferences) const = 0;
  /// To be called when their values have changed. Those of a document's workspace are then kept
  /// with that document, as an undoable change.
  virtual void MarkDirty(IPersistentPreferences& preferences) = 0;
};

namespace host {

inline IPreferenceStore& Preferences() { return Service<IPreferenceStore>(); }

/// The preferences `T` of the document's workspace; null when it has none.
template <std::derived_from<IPersistentPreferences> T>
InterfacePtr<T> QueryPreferences(const IDocument& document) {
  InterfacePtr<T> preferences = Query<T>(document.Workspace());
  if (preferences) Preferences().Load(document, *preferences);
  return preferences;
}

}  // namespace host
