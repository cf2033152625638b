#include "headless/scripting/script_values.h"

#include <nlohmann/json.hpp>

#include "headless/document/document.h"
#include "headless/scripting/script_date.h"
#include "headless/scripting/script_vocabulary.h"
#include "host/iso_time.h"

namespace headless {
namespace {

using Json = nlohmann::json;

constexpr char kFileKey[] = "$file";
constexpr char kDocumentKey[] = "$document";
constexpr char kItemKey[] = "$item";
constexpr char kItemDocumentKey[] = "in";
constexpr char kEnumKey[] = "$enum";
constexpr char kDateKey[] = "$date";

/// The member `key`, which must be the object's only one; nothing when it has no such member.
std::optional<ScriptPlace> FindTag(const ScriptPlace& object, std::string_view key) {
  if (!object.node.Find(key)) return std::nullopt;
  object.AllowKeys({key});
  return object.Require(key);
}

ScriptID ReadEnumerator(const ScriptPlace& word) {
  const std::optional<ScriptID> id = FindEnumerator(ToUtf8(word.Text()));
  if (!id) word.Fail(Quoted(word.Text()) + " is neither an enumeration's name nor a code");
  return *id;
}

LXTime ReadDate(const ScriptPlace& text) {
  const std::optional<LXTime> time = ParseScriptDate(ToUtf8(text.Text()));
  if (!time) text.Fail(R"(expected a time such as "2030-03-07T09:05:00Z")");
  return *time;
}

struct ToJson {
  Json operator()(std::monostate) const { return nullptr; }
  Json operator()(const auto& booleanOrNumber) const { return booleanOrNumber; }
  Json operator()(const WideString& text) const { return ToUtf8(text); }
  Json operator()(const LXFile& file) const { return {{kFileKey, ToUtf8(file.Path())}}; }
  Json operator()(ScriptID id) const { return {{kEnumKey, CodeText(id)}}; }

  Json operator()(const LXTime& time) const {
    const std::optional<WideString> text = FormatIsoTime(time);
    return text ? Json{{kDateKey, ToUtf8(*text)}} : Json();
  }

  Json operator()(const UIDRef& object) const {
    const Node* node = FindNode(object);
    if (!node) return nullptr;
    const std::string path = ToUtf8(object.database->GetFile().Path());
    if (node->kind == ItemKind::kDocument) return {{kDocumentKey, path}};
    return {{kItemKey, ToUtf8(node->properties->id)}, {kItemDocumentKey, path}};
  }

  Json operator()(const ScriptList& list) const {
    Json array = Json::array();
    for (const ScriptData& element : list) array.push_back(std::visit(*this, element.value));
    return array;
  }
};

}  // namespace

ScriptData ScriptValueReader::Read(const ScriptPlace& place) const {
  if (place.node.kind == ScriptNode::Kind::kScalar) return place.node.scalar;
  if (place.node.kind == ScriptNode::Kind::kObject) return ReadObject(place);
  ScriptList list;
  for (const ScriptNode& element : place.node.children) list.push_back(Read(place.Enter(element)));
  return {std::move(list)};
}

ScriptData ScriptValueReader::ReadObject(const ScriptPlace& place) const {
  if (const auto path = FindTag(place, kFileKey)) return {ReadFile(*path)};
  if (const auto path = FindTag(place, kDocumentKey)) return {ReadDocument(*path).GetRoot()};
  if (const auto word = FindTag(place, kEnumKey)) return {ReadEnumerator(*word)};
  if (const auto text = FindTag(place, kDateKey)) return {ReadDate(*text)};
  if (place.node.Find(kItemKey)) return {ReadItem(place)};

  ScriptList record;
  for (const ScriptNode& member : place.node.children) {
    ScriptList pair{{FromUtf8(member.step)}};
    pair.push_back(Read(place.Enter(member)));
    record.push_back({std::move(pair)});
  }
  return {std::move(record)};
}

LXFile ScriptValueReader::ReadFile(const ScriptPlace& path) const {
  return *ScriptData{path.Text()}.GetFile(context_);
}

IDocument& ScriptValueReader::ReadDocument(const ScriptPlace& path) const {
  const OpenedDocument opened = host::Documents().Open(ReadFile(path));
  for (const std::string& warning : opened.warnings) warn_(warning);
  if (!opened.document) path.Fail(opened.problem);
  return *opened.document;
}

UIDRef ScriptValueReader::ReadItem(const ScriptPlace& place) const {
  place.AllowKeys({kItemKey, kItemDocumentKey});
  const ScriptPlace id = place.Require(kItemKey);
  const IDocument& document = ReadDocument(place.Require(kItemDocumentKey));
  const Node* item = Document::Of(document).FindById(id.Text());
  if (!item || !IsPageItem(item->kind)) {
    id.Fail(ToUtf8(document.GetName()) + " has no item " + Quoted(id.Text()));
  }
  return item->Ref();
}

std::string WriteScriptValue(const ScriptData& value) {
  return std::visit(ToJson(), value.value).dump();
}

}  // namespace headless
