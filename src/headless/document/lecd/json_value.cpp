#include "headless/document/lecd/json_value.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace headless {
namespace {

using Json = nlohmann::json;

constexpr int kDeepestFreeValue = 32;

/// The parser's message without its own code in front, and without the input that it quotes.
std::string DescribeSyntaxError(std::string_view message) {
  constexpr std::string_view kEndOfCode = "] ";
  message.remove_prefix(message.find(kEndOfCode) + kEndOfCode.size());
  return "not valid JSON: " + std::string(message.substr(0, message.find("; last read")));
}

bool IsDeeperThan(const Json& value, int depth) {
  if (!value.is_structured()) return false;
  return depth == 0 || std::any_of(value.begin(), value.end(), [&](const Json& element) {
           return IsDeeperThan(element, depth - 1);
         });
}

}  // namespace

JsonValue JsonValue::Parse(std::string_view text) {
  try {
    return {std::make_shared<const Json>(Json::parse(text)), ""};
  } catch (const Json::exception& error) {
    throw DocumentError(DescribeSyntaxError(error.what()));
  }
}

void JsonValue::Expect(bool holds, std::string_view what) const {
  if (!holds) Fail(fmt::format("expected {}", what));
}

JsonValue JsonValue::Child(const Json& value, std::string_view step) const {
  return {{value_, &value}, fmt::format("{}/{}", where_, step)};
}

bool JsonValue::IsText() const { return value_->is_string(); }

bool JsonValue::Boolean() const {
  Expect(value_->is_boolean(), "true or false");
  return value_->get<bool>();
}

double JsonValue::Number(NumberRange range) const {
  Expect(value_->is_number(), "a number");
  const double number = value_->get<double>();
  if (number < range.least || number > range.most) {
    Fail(fmt::format("expected a number from {} to {}, not {}", range.least, range.most, number));
  }
  return number;
}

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
    // A label's key may hold anything, and a message must stay on one line.
    const std::string quoted = Json(key).dump();
    members.emplace_back(key, Child(value, quoted.substr(1, quoted.size() - 2)));
  }
  return members;
}

std::string JsonValue::Dump() const {
  if (IsDeeperThan(*value_, kDeepestFreeValue)) Fail("the value is nested too deeply");
  return value_->dump();
}

std::optional<JsonValue> JsonObject::Take(std::string_view key) {
  const auto found = std::ranges::find(untaken_, key, &std::pair<std::string, JsonValue>::first);
  if (found == untaken_.end()) return std::nullopt;
  JsonValue member = std::move(found->second);
  untaken_.erase(found);
  return member;
}

JsonValue JsonObject::Require(std::string_view key) {
  std::optional<JsonValue> member = Take(key);
  if (!member) value_.Fail(fmt::format("the key \"{}\" is missing", key));
  return std::move(*member);
}

void JsonObject::Take(std::string_view key, WideString& field) {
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

void JsonObject::RejectTheRest() const {
  if (!untaken_.empty()) value_.Fail("unknown key " + Quoted(FromUtf8(untaken_.front().first)));
}

}  // namespace headless
