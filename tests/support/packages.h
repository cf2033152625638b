#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/lx_file.h"

// Reads what an export wrote, past the host and the plug-in. What cannot be read fails the test.

namespace test {

/// The bytes of each file by its path in the package.
using PackageFiles = std::map<std::string, std::string>;

/// The files of a ZIP package, "mimetype" among them, or of a folder.
PackageFiles ReadPackage(const LXFile& packageOrFolder);
std::vector<std::string> PathsOf(const PackageFiles& files);

struct ZipEntry {
  std::string path;
  bool deflated = false;
  std::string bytes;
};

/// In the order in which they are stored.
std::vector<ZipEntry> ReadZipEntries(const LXFile& package);

/// The value of an XPath expression as text: "/article/@version", "count(//page)".
std::string XPath(const std::string& xml, const std::string& expression);
/// The text of each attribute or element that the expression selects.
std::vector<std::string> XPathAll(const std::string& xml, const std::string& expression);
/// The markup of the elements that the expression selects, without comments and indentation, and
/// with attribute values in single quotes: "<a b='c'><d/></a>".
std::string XPathMarkup(const std::string& xml, const std::string& expression);

}  // namespace test
