/*
 * Wraps a parsed JSON tree in values that remember their path, so that a wrong type, range or key
 * is reported with its place. `JsonValue` checks and converts one value and hands out its
 * children. `JsonObject` holds the members of one object and gives each away once; what is left
 * when `RejectTheRest` is called counts as unknown.
 */
#include "headless/document/lecd/json_value.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "headless/document/lecd/json_syntax.h"

namespace headless {

namespace {

using Json = nlohmann::json;

}  // namespace

JsonValue JsonValue::Parse(std::string_view text) {
  // Has to come first: the tree would silently keep just one of two members with the same key.
  CheckJsonSyntax(text);
  return {std::make_shared<const Json>(Json::parse(text)), ""};
}

void JsonValue::Expect(bool holds, std::string_view what) const {
  if (!holds) Fail(fmt::format("expected {}", what));
}

JsonValue JsonValue::Child(const Json& value, std::string_view step) const {
  // The pointer leads to the child but shares ownership of the whole tree, so a child may outlive
  // the value it came from. Step "0" below /spreads gives /spreads/0.
  return {{value_, &value}, where_ + PointerStep(step)};
}

bool JsonValue::IsText() const { return value_->is_string(); }

bool JsonValue::Boolean() const {
  Expect(value_->is_boolean(), "true or false");
  return value_->get<bool>();
}

double JsonValue::Number(NumberRange range) const {
  Expect(value_->is_number(), "a number");
  const double number = value_->get<double>();
  // Both ends of the range are allowed.
  if (number < range.least || number > range.most) {
    Fail(fmt::format("expected a number from {} to {}, not {}", range.least, range.most, number));
  }
  return number;
}

// 2.0 passes as 2, while 2.5 fails. The range must lie within that of int, or the cast is
// undefined.
int JsonValue::Integer(NumberRange range) const {
  const double number = Number(range);
  Expect(number == std::floor(number), "a whole number");
  return static_cast<int>(number);
}

WideString JsonValue::Text() const {
  Expect(IsText(), "a text");
  return FromUtf8(value_->get_ref<const std::string&>());
}

std::vector<JsonValue> JsonValue::List() const {
  Expect(value_->is_array(), "a list");
  std::vector<JsonValue> list;
  // The size before the insertion is the index of the element.
  for (const Json& element : *value_) list.push_back(Child(element, std::to_string(list.size())));
  return list;
}

std::vector<JsonValue> JsonValue::Tuple(std::size_t size) const {
  if (!value_->is_array() || value_->size() != size) {
    Fail(fmt::format("expected a list of {} values", size));
  }
  return List();
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
  Expect(value_->is_object(), "an object");
  std::vector<std::pair<std::string, JsonValue>> members;
  for (const auto& [key, value] : value_->get_ref<const Json::object_t&>()) {
    members.emplace_back(key, Child(value, key));
  }
  return members;
}

std::string JsonValue::Dump() const { return value_->dump(); }

std::optional<JsonValue> JsonObject::Take(std::string_view key) {
  const auto found = std::ranges::find(untaken_, key, &std::pair<std::string, JsonValue>::first);
  if (found == untaken_.end()) return std::nullopt;
  // Moved out first, because `erase` destroys the element. A second request for the same key finds
  // nothing.
  JsonValue member = std::move(found->second);
  untaken_.erase(found);
  return member;
}

JsonValue JsonObject::Require(std::string_view key) {
  std::optional<JsonValue> member = Take(key);
  if (!member) value_.Fail(fmt::format("the key \"{}\" is missing", key));
  // `Fail` does not return, so there is a member here.
  return std::move(*member);
}

void JsonObject::Take(std::string_view key, WideString& field) {
  // Absence keeps the default in `field`, but a member of the wrong type still throws.
  if (const auto member = Take(key)) field = member->Text();
}

void JsonObject::Take(std::string_view key, bool& field) {
  if (const auto member = Take(key)) field = member->Boolean();
}

void JsonObject::Take(std::string_view key, double& field, NumberRange range) {
  if (const auto member = Take(key)) field = member->Number(range);
}

std::vector<JsonValue> JsonObject::TakeList(std::string_view key) {
  const auto member = Take(key);
  return member ? member->List() : std::vector<JsonValue>();
}

// Call it after the last key has been taken, or a known key is reported as unknown.
void JsonObject::RejectTheRest() const {
  if (!untaken_.empty()) value_.Fail("unknown key " + Quoted(FromUtf8(untaken_.front().first)));
}

}  // namespace headless
