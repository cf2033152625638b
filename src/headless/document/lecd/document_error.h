#pragma once

#include <stdexcept>
#include <string>

#include "host/wide_string.h"

namespace headless {

/// Why a file is no document, as one line. It does not leave the document list.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// `where` is a JSON pointer.
  DocumentError(const std::string& where, const std::string& problem)
      : std::runtime_error(where.empty() ? problem : where + ": " + problem) {}
};

/// Text from a document, in quotes and with its control characters escaped, for a message.
std::string Quoted(WideView text);
/// A slash and the key or index, escaped likewise: what leads from a place to one within it.
std::string PointerStep(std::string_view key);

}  // namespace headless
