/*
 * Loads and stores preferences as JSON text in the document's model. The preferences have a single
 * ReadWrite for both directions, and the stream passed to it decides which: JsonWriter collects
 * the values, while JsonReader overwrites them with what it finds. Changes reach the model through
 * Change, as a new copy of the whole map.
 */
#include "headless/document/preference_store.h"

#include <nlohmann/json.hpp>

#include "headless/document/command_processor.h"
#include "headless/document/document.h"
#include "headless/objects/host_object.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

class JsonWriter final : public IPreferenceStream {
 public:
  std::string Text() const { return object_.dump(); }

  void XferBool(std::string_view name, bool& value) override { Put(name, value); }
  void XferInt16(std::string_view name, std::int16_t& value) override { Put(name, value); }
  void XferInt32(std::string_view name, std::int32_t& value) override { Put(name, value); }
  void XferString(std::string_view name, TWString& value) override { Put(name, ToUtf8(value)); }
  bool IsReading() const override { return false; }

 private:
  void Put(std::string_view name, Json value) { object_[std::string(name)] = std::move(value); }

  // Starts as an object so that preferences without fields give "{}" and not "null".
  Json object_ = Json::object();
};

class JsonReader final : public IPreferenceStream {
 public:
  // Text that does not parse gives a discarded value instead of an exception. Find then meets no
  // names in it, and the preferences keep their values.
  explicit JsonReader(const std::string& text)
      : object_(Json::parse(text, nullptr, /*allow_exceptions=*/false)) {}

  void XferBool(std::string_view name, bool& value) override {
    if (const Json found = Find(name); found.is_boolean()) value = found.get<bool>();
  }
  void XferInt16(std::string_view name, std::int16_t& value) override { GetInteger(name, value); }
  void XferInt32(std::string_view name, std::int32_t& value) override { GetInteger(name, value); }
  void XferString(std::string_view name, TWString& value) override {
    if (const Json found = Find(name); found.is_string())
      value = FromUtf8(found.get<std::string>());
  }
  bool IsReading() const override { return true; }

 private:
  // A missing name gives a null, which fails the type checks of the callers, so their value stays
  // untouched.
  Json Find(std::string_view name) const {
    const auto found = object_.find(std::string(name));
    return found == object_.end() ? Json() : *found;
  }

  template <class Integer>
  void GetInteger(std::string_view name, Integer& value) const {
    const Json found = Find(name);
    // A number that does not fit is ignored, not cut short: 40000 is read by XferInt32 but leaves
    // a 16-bit value as it was.
    if (found.is_number_integer() && std::in_range<Integer>(found.get<std::int64_t>())) {
      value = found.get<Integer>();
    }
  }

  Json object_;
};

}  // namespace

void PreferenceStore::Load(const IDocument& document, IPersistentPreferences& preferences) const {
  const auto& stored = Document::Of(document).GetModel().preferences;
  const auto found = stored.find(std::string(preferences.GetStorageName()));
  JsonReader reader(found == stored.end() ? "{}" : found->second);
  preferences.ReadWrite(reader);
}

void PreferenceStore::MarkDirty(IPersistentPreferences& preferences) {
  for (IDocument* document : host::Documents().GetDocuments()) {
    // Only documents whose workspace belongs to the same host object as these preferences take the
    // new values.
    if (&HostObject::Of(*document->Workspace()) != &HostObject::Of(preferences)) continue;
    JsonWriter writer;
    preferences.ReadWrite(writer);
    auto& stored = Document::Of(*document).GetModel().preferences;
    auto changed = stored;
    // Replaces the whole text under this name; fields that ReadWrite no longer transfers are not
    // carried over.
    changed[std::string(preferences.GetStorageName())] = writer.Text();
    Change(*document, stored, std::move(changed));
  }
}

}  // namespace headless
