/*
 * Parses the XML anew for each question, evaluates the expression with pugixml and returns copied
 * strings, so no result depends on the document after the call.
 */
#include "support/xpath.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

namespace test {
namespace {

pugi::xml_document Parse(const std::string& xml) {
  pugi::xml_document document;
  // The default options drop comments and text that is only whitespace.
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) throw std::runtime_error(result.description() + (" in: " + xml));
  return document;
}

}  // namespace

std::string XPath(const std::string& xml, const std::string& expression) {
  return pugi::xpath_query(expression.c_str()).evaluate_string(Parse(xml));
}

std::vector<std::string> XPathAll(const std::string& xml, const std::string& expression) {
  const pugi::xml_document document = Parse(xml);
  pugi::xpath_node_set found = document.select_nodes(expression.c_str());
  // A node set has no guaranteed order until it is sorted.
  found.sort();
  std::vector<std::string> texts;
  for (const pugi::xpath_node& node : found) {
    // For an element this is its first direct text only: "<a>x<b/>y</a>" gives "x".
    texts.emplace_back(node.attribute() ? node.attribute().value() : node.node().text().get());
  }
  return texts;
}

std::string XPathMarkup(const std::string& xml, const std::string& expression) {
  const pugi::xml_document document = Parse(xml);
  pugi::xpath_node_set nodes = document.select_nodes(expression.c_str());
  nodes.sort();
  std::ostringstream markup;
  for (const pugi::xpath_node& node : nodes) {
    // A selected attribute has no node here and prints nothing.
    node.node().print(markup, "", pugi::format_raw | pugi::format_attribute_single_quote);
  }
  return markup.str();
}

}  // namespace test
