#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "host/wide_string.h"

namespace brod {

/// A row of a table of words: `constexpr Word<Format> kFormatWords[] = {{u"png", kPng}, ...}`.
template <class Value>
using Word = std::pair<WideView, Value>;

/// What the table gives for exactly `word`.
template <class Value, std::size_t N>
constexpr std::optional<Value> FindValue(const Word<Value> (&table)[N], WideView word) {
  for (const auto& [candidate, value] : table) {
    if (candidate == word) return value;
  }
  return std::nullopt;
}

/// The table's first word for `value`; empty when it has none.
template <class Value, std::size_t N>
constexpr WideView FindWord(const Word<Value> (&table)[N], Value value) {
  for (const auto& [word, candidate] : table) {
    if (candidate == value) return word;
  }
  return {};
}

}  // namespace brod
