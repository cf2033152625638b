#include "headless/document/lecd/document_error.h"

#include <nlohmann/json.hpp>

namespace headless {

std::string Quoted(WideView text) { return nlohmann::json(ToUtf8(text)).dump(); }

}  // namespace headless
