#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "headless/document/lecd/document_error.h"

namespace headless {

struct NumberRange {
  double least = 0;
  double most = 0;
};

/// A value in a JSON text, which knows where it stands. Asking it for what it is not throws a
/// `DocumentError` that says so.
class JsonValue {
 public:
  static JsonValue Parse(std::string_view text);

  const std::string& Where() const { return where_; }
  [[noreturn]] void Fail(const std::string& problem) const { throw DocumentError(where_, problem); }

  bool IsText() const;
  bool Boolean() const;
  double Number(NumberRange range) const;
  int Integer(NumberRange range) const;
  WideString Text() const;
  std::vector<JsonValue> List() const;
  /// A list of exactly `size` values.
  std::vector<JsonValue> Tuple(std::size_t size) const;
  /// The members of an object, ordered by key.
  std::vector<std::pair<std::string, JsonValue>> Members() const;
  /// Any value, written out again.
  std::string Dump() const;

  /// The value that `table`, a list of pairs, has for this text.
  template <class Table>
  auto Word(const Table& table) const {
    const WideString word = Text();
    std::string words;
    for (const auto& [known, value] : table) {
      if (known == word) return value;
      words += (words.empty() ? "" : ", ") + Quoted(known);
    }
    Fail(Quoted(word) + " is not one of " + words);
  }

 private:
  JsonValue(std::shared_ptr<const nlohmann::json> value, std::string where)
      : value_(std::move(value)), where_(std::move(where)) {}

  void Expect(bool holds, std::string_view what) const;
  JsonValue Child(const nlohmann::json& value, std::string_view step) const;

  /// Shares the ownership of the whole text's tree.
  std::shared_ptr<const nlohmann::json> value_;
  std::string where_;
};

/// The members of an object, to be taken one by one so that those nobody wants are noticed.
class JsonObject {
 public:
  explicit JsonObject(const JsonValue& value) : value_(value), untaken_(value.Members()) {}

  const JsonValue& Value() const { return value_; }

  std::optional<JsonValue> Take(std::string_view key);
  JsonValue Require(std::string_view key);
  /// These leave `field` alone when the member is absent.
  void Take(std::string_view key, WideString& field);
  void Take(std::string_view key, bool& field);
  void Take(std::string_view key, double& field, NumberRange range);
  /// Empty when the member is absent.
  std::vector<JsonValue> TakeList(std::string_view key);

  /// Fails when a member has not been taken.
  void RejectTheRest() const;

 private:
  JsonValue value_;
  std::vector<std::pair<std::string, JsonValue>> untaken_;
};

}  // namespace headless
