/*
 * Runs the JSON parser over a text without building a tree, and throws a `DocumentError` at the
 * first syntax error, repeated key or too deep nesting. The parser reports what it reads to
 * `SyntaxCheck`, which keeps a stack with an entry for each object or array still open. That stack
 * gives the nesting depth, the keys seen so far and the path for the message.
 */
#include "headless/document/lecd/json_syntax.h"

#include <nlohmann/json.hpp>

#include <set>

#include "headless/document/lecd/document_error.h"

namespace headless {
namespace {

using Json = nlohmann::json;

/// Leaves room for the deepest nesting of items, each of which may take four levels.
constexpr std::size_t kDeepestValue = 320;

/// The parser's message without its own code in front, and without the input that it quotes.
std::string DescribeSyntaxError(std::string_view message) {
  constexpr std::string_view kEndOfCode = "] ";
  message.remove_prefix(message.find(kEndOfCode) + kEndOfCode.size());
  // Without such an ending `find` returns npos, and `substr` then keeps the whole message.
  return "not valid JSON: " + std::string(message.substr(0, message.find("; last read")));
}

class SyntaxCheck final : public Json::json_sax_t {
 public:
  bool null() override { return EndValue(); }
  bool boolean(bool) override { return EndValue(); }
  bool number_integer(number_integer_t) override { return EndValue(); }
  bool number_unsigned(number_unsigned_t) override { return EndValue(); }
  bool number_float(number_float_t, const string_t&) override { return EndValue(); }
  bool string(string_t&) override { return EndValue(); }
  bool binary(binary_t&) override { return EndValue(); }
  bool start_object(std::size_t) override { return Open(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    // Set before the insertion, so that the path in the error ends with the repeated key itself.
    open_.back().key = key;
    if (open_.back().keys.insert(key).second) return true;
    throw DocumentError(Where(), "the key is there twice");
  }

  bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
    throw DocumentError(DescribeSyntaxError(error.what()));
  }

 private:
  struct Container {
    std::set<std::string> keys;
    /// The member or element that is being read.
    std::string key;
    std::size_t index = 0;
  };

  bool Open() {
    // 320 open containers are accepted; the 321st is refused before it goes on the stack.
    if (open_.size() == kDeepestValue) throw DocumentError("the values are nested too deeply");
    open_.emplace_back();
    return true;
  }

  bool Close() {
    open_.pop_back();
    return EndValue();
  }

  bool EndValue() {
    // Counts finished values: in [[1], {"a": 1, "a": 2}] the object stands at index 1, which gives
    // the path /1/a.
    if (!open_.empty()) ++open_.back().index;
    return true;
  }

  // An object gets its key before anything is nested in it, so an empty key set here means an
  // array.
  std::string Where() const {
    std::string where;
    for (const Container& container : open_) {
      where +=
          PointerStep(container.keys.empty() ? std::to_string(container.index) : container.key);
    }
    return where;
  }

  std::vector<Container> open_;
};

}  // namespace

void CheckJsonSyntax(std::string_view text) {
  SyntaxCheck check;
  // The result needs no check, since the handlers return true or throw.
  Json::sax_parse(text, &check);
}

}  // namespace headless
