#include "headless/scripting/script_syntax.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "headless/document/lecd/json_syntax.h"

namespace headless {
namespace {

using Json = nlohmann::json;
using Kind = ScriptNode::Kind;

/// The narrowest kind of number that holds it.
template <class Integer>
ScriptData WholeNumber(Integer number) {
  if (std::in_range<std::int32_t>(number)) return {static_cast<std::int32_t>(number)};
  if (std::in_range<std::int64_t>(number)) return {static_cast<std::int64_t>(number)};
  return {static_cast<double>(number)};
}

class TreeBuilder final : public Json::json_sax_t {
 public:
  ScriptNode Take() { return std::move(top_.children.front()); }

  bool null() override { return AddScalar({}); }
  bool boolean(bool flag) override { return AddScalar({flag}); }
  bool number_integer(number_integer_t number) override { return AddScalar(WholeNumber(number)); }
  bool number_unsigned(number_unsigned_t number) override { return AddScalar(WholeNumber(number)); }
  bool number_float(number_float_t real, const string_t&) override { return AddScalar({real}); }
  bool string(string_t& text) override { return AddScalar({FromUtf8(text)}); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(Kind::kObject); }
  bool start_array(std::size_t) override { return Open(Kind::kList); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
    return false;
  }

  bool key(string_t& key) override {
    key_ = std::move(key);
    return true;
  }

 private:
  ScriptNode& Add(Kind kind) {
    ScriptNode& parent = *open_.back();
    std::string step = parent.kind == Kind::kObject ? key_ : std::to_string(parent.children.size());
    return parent.children.emplace_back(ScriptNode{.kind = kind, .step = std::move(step)});
  }

  bool AddScalar(ScriptData value) {
    Add(Kind::kScalar).scalar = std::move(value);
    return true;
  }

  bool Open(Kind kind) {
    open_.push_back(&Add(kind));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  ScriptNode top_{.kind = Kind::kList};
  std::vector<ScriptNode*> open_{&top_};
  std::string key_;
};

}  // namespace

const ScriptNode* ScriptNode::Find(std::string_view key) const {
  const auto found = std::ranges::find(children, key, &ScriptNode::step);
  return kind == Kind::kObject && found != children.end() ? &*found : nullptr;
}

std::string ScriptPlace::Where() const {
  return parent ? parent->Where() + PointerStep(node.step) : std::string();
}

void ScriptPlace::Fail(const std::string& problem) const { throw ScriptError(Where(), problem); }

const WideString& ScriptPlace::Text() const {
  const auto* text = node.scalar.As<WideString>();
  if (!text) Fail("expected a text");
  return *text;
}

ScriptPlace ScriptPlace::Require(std::string_view key) const {
  const ScriptNode* member = node.Find(key);
  if (!member) Fail("the key " + Quoted(FromUtf8(key)) + " is missing");
  return Enter(*member);
}

void ScriptPlace::AllowKeys(std::initializer_list<std::string_view> keys) const {
  if (node.kind != Kind::kObject) Fail("expected an object");
  for (const ScriptNode& member : node.children) {
    if (std::ranges::count(keys, member.step) == 0) {
      Fail("unknown key " + Quoted(FromUtf8(member.step)));
    }
  }
}

ScriptNode ParseScript(std::string_view text) {
  CheckJsonSyntax(text);
  TreeBuilder builder;
  Json::sax_parse(text, &builder);
  return builder.Take();
}

}  // namespace headless
