#pragma once

// Asks questions of an XML text, past the host. Text that is not well-formed throws, and so fails
// the test.

#include <string>
#include <vector>

namespace test {

/// The value of an XPath expression as text: "/article/@version", "count(//page)".
std::string XPath(const std::string& xml, const std::string& expression);
/// The text of each attribute or element that the expression selects, in document order.
std::vector<std::string> XPathAll(const std::string& xml, const std::string& expression);
/// The markup of the elements that the expression selects, without comments and indentation, and
/// with attribute values in single quotes: "<a b='c'><d/></a>".
std::string XPathMarkup(const std::string& xml, const std::string& expression);

}  // namespace test
