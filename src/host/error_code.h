#pragma once

#include <cstdint>

/// The result of an operation. The host owns the values below; a plug-in adds its own range.
enum class [[nodiscard]] ErrorCode : std::int32_t{};

inline constexpr ErrorCode kSuccess{0};
inline constexpr ErrorCode kFailure{1};
/// The user cancelled. Callers end quietly on it.
inline constexpr ErrorCode kCancel{2};
inline constexpr ErrorCode kOutOfMemory{259};
/// A required parameter of a script request is missing, or of the wrong kind or value.
inline constexpr ErrorCode kInvalidScriptParameter{30477};
inline constexpr ErrorCode kScriptMethodNotSupported{30622};
/// An item of a package cannot be read, or cannot be written where it is to go.
inline constexpr ErrorCode kPackageItemError{125968};
/// An output would take the place of a file that the work reads.
inline constexpr ErrorCode kOutputIsInput{125984};

/// Evaluates an `ErrorCode` and, unless it is `kSuccess`, returns it from the calling function.
#define BROD_TRY(...)                                                   \
  do {                                                                  \
    if (const ErrorCode tryCode = (__VA_ARGS__); tryCode != kSuccess) { \
      return tryCode;                                                   \
    }                                                                   \
  } while (false)
