#include "support/packages.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test {
namespace {

ZipEntry ReadCurrentEntry(unzFile zip) {
  unz_file_info64 info{};
  unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
  ZipEntry entry{std::string(info.size_filename, 0), info.compression_method == Z_DEFLATED,
                 std::string(info.uncompressed_size, 0)};
  unzGetCurrentFileInfo64(zip, nullptr, entry.path.data(), entry.path.size(), nullptr, 0, nullptr,
                          0);
  const auto size = static_cast<unsigned>(entry.bytes.size());
  EXPECT_TRUE(unzOpenCurrentFile(zip) == UNZ_OK &&
              unzReadCurrentFile(zip, entry.bytes.data(), size) == static_cast<int>(size) &&
              unzCloseCurrentFile(zip) == UNZ_OK)
      << entry.path << " is damaged";
  return entry;
}

PackageFiles ReadFolder(const fs::path& folder) {
  PackageFiles files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    files[entry.path().lexically_relative(folder)] = bytes.str();
  }
  return files;
}

pugi::xml_document Parse(const std::string& xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  EXPECT_TRUE(parsed) << parsed.description() << " in:\n" << xml;
  return document;
}

}  // namespace

std::vector<ZipEntry> ReadZipEntries(const LXFile& package) {
  std::vector<ZipEntry> entries;
  unzFile zip = unzOpen64(package.Native().c_str());
  EXPECT_TRUE(zip) << package.Native() << " is no ZIP file";
  if (!zip) return entries;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    entries.push_back(ReadCurrentEntry(zip));
  }
  unzClose(zip);
  return entries;
}

PackageFiles ReadPackage(const LXFile& packageOrFolder) {
  if (packageOrFolder.IsFolder()) return ReadFolder(packageOrFolder.Native());
  PackageFiles files;
  for (ZipEntry& entry : ReadZipEntries(packageOrFolder)) {
    if (entry.path.ends_with('/')) continue;
    EXPECT_TRUE(files.emplace(entry.path, std::move(entry.bytes)).second)
        << entry.path << " is stored twice";
  }
  return files;
}

std::vector<std::string> PathsOf(const PackageFiles& files) {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : files) paths.push_back(path);
  return paths;
}

std::string XPath(const std::string& xml, const std::string& expression) {
  return pugi::xpath_query(expression.c_str()).evaluate_string(Parse(xml));
}

std::vector<std::string> XPathAll(const std::string& xml, const std::string& expression) {
  const pugi::xml_document document = Parse(xml);
  pugi::xpath_node_set nodes = document.select_nodes(expression.c_str());
  nodes.sort();
  const pugi::xpath_query text("string(.)");
  std::vector<std::string> texts;
  for (const pugi::xpath_node& node : nodes) texts.push_back(text.evaluate_string(node));
  return texts;
}

std::string XPathMarkup(const std::string& xml, const std::string& expression) {
  const pugi::xml_document document = Parse(xml);
  pugi::xpath_node_set nodes = document.select_nodes(expression.c_str());
  nodes.sort();
  std::ostringstream markup;
  for (const pugi::xpath_node& node : nodes) {
    node.node().print(markup, "", pugi::format_raw | pugi::format_attribute_single_quote);
  }
  return markup.str();
}

}  // namespace test
