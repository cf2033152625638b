/*
 * Escapes document text for messages by writing it as JSON strings.
 */
#include "headless/document/lecd/document_error.h"

#include <nlohmann/json.hpp>

namespace headless {

std::string Quoted(WideView text) { return nlohmann::json(ToUtf8(text)).dump(); }

std::string PointerStep(std::string_view key) {
  const std::string quoted = nlohmann::json(key).dump();
  // Cuts off the surrounding quotes: items becomes /items.
  return '/' + quoted.substr(1, quoted.size() - 2);
}

}  // namespace headless
