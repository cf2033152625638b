/*
 * Writes host values in readable form for failure messages. GoogleTest finds these overloads by
 * argument-dependent lookup, so each has to stay in the namespace of its type.
 */
#pragma once

// How GoogleTest shows the host's value types.

#include <ostream>

#include "host/error_code.h"
#include "host/geometry.h"
#include "host/lx_file.h"
#include "host/uid.h"

// Ends with std::dec so that later numbers in the same stream are decimal again.
inline void PrintTo(ErrorCode code, std::ostream* out) {
  *out << "0x" << std::hex << std::uppercase << static_cast<int>(code) << std::dec;
}

inline void PrintTo(const LXFile& file, std::ostream* out) { *out << file.Native(); }

inline void PrintTo(const TWPoint& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const TWRect& rect, std::ostream* out) {
  *out << '[' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ']';
}

inline void PrintTo(const UIDRef& ref, std::ostream* out) {
  *out << "UID " << static_cast<std::uint32_t>(ref.uid) << " of " << ref.database;
}
