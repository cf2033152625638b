/*
 * Converts a script's value to the kind that the caller needs, with an empty answer when no
 * conversion applies. Whole numbers are read through `GetReal`, so a double such as 3.0 passes as
 * 3.
 */
#include "host/script_data.h"

#include <cmath>
#include <limits>

#include "host/document.h"

std::optional<bool> ScriptData::GetBoolean() const {
  if (const auto* flag = As<bool>()) return *flag;
  if (const auto* number = As<std::int32_t>()) return *number != 0;
  return std::nullopt;
}

std::optional<std::int32_t> ScriptData::GetInt32() const {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::optional<double> number = GetReal();
  // Turns away 3.5, and also NaN, which is unequal to itself.
  if (!number || *number != std::trunc(*number)) return std::nullopt;
  // Infinity passes the test above and is stopped here, before a cast that would be undefined for
  // it.
  if (*number < Limits::min() || *number > Limits::max()) return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

std::optional<double> ScriptData::GetReal() const {
  if (const auto* real = As<double>()) return *real;
  if (const auto* number = As<std::int32_t>()) return *number;
  if (const auto* number = As<std::int64_t>()) return static_cast<double>(*number);
  return std::nullopt;
}

std::optional<LXFile> ScriptData::GetFile(const ScriptContext& context) const {
  if (const auto* file = As<LXFile>()) return *file;
  if (const auto* path = As<WideString>()) return path->empty() ? LXFile() : context.folder / *path;
  return std::nullopt;
}

IDocument* ScriptData::GetDocument() const {
  const auto* object = As<UIDRef>();
  // The reference is tested before its database is used.
  return object && *object && *object == object->database->GetRoot() ? object->database : nullptr;
}
