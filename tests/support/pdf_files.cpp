/*
 * Answers questions about a PDF by running command-line tools on it and picking values out of what
 * they print with regular expressions. The constructor stores the path before it runs qpdf, so no
 * object comes to exist for a file that qpdf rejects. Each query starts its tool anew through Run,
 * and nothing is cached.
 */
#include "support/pdf_files.h"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace test {
namespace {

// The matches point into the text instead of copying it, so callers keep the tool's output in a
// local variable while they loop.
std::vector<std::smatch> Matches(const std::string& text, const char* pattern) {
  const std::regex expression(pattern);
  return {std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()};
}

}  // namespace

PdfFile::PdfFile(LXFile file) : file_(std::move(file)) { Run("qpdf --check %"); }

std::vector<std::string> PdfFile::PageSizes() const {
  // With a page range, pdfinfo prints one size line for each page instead of a single one.
  const std::string info = Run("pdfinfo -f 1 -l 100000 %");
  std::vector<std::string> sizes;
  for (const auto& match : Matches(info, R"(size: +(\S+) x (\S+) pts)")) {
    sizes.push_back(match.format("$1x$2"));
  }
  return sizes;
}

std::string PdfFile::Text() const { return Run("pdftotext % -"); }

std::string PdfFile::TextByCharacterMaps() const {
  return CanReadCharacterMaps() ? Run("mutool draw -q -F txt % 2>/dev/null") : std::string();
}

bool PdfFile::CanReadCharacterMaps() {
  return std::system("command -v mutool >/dev/null 2>&1") == 0;
}

Picture PdfFile::Page(int page) const {
  return DecodeImage(
      Run(fmt::format("pdftocairo -png -transp -r 72 -singlefile -f {0} -l {0} % -", page)));
}

std::vector<PdfImage> PdfFile::Images() const {
  const std::string list = Run("pdfimages -list %");
  std::vector<PdfImage> images;
  for (const auto& match :
       Matches(list, R"(\d image +(\d+) +(\d+) +\w+ +\d +\d +(\w+) +\w+ +(\d+))")) {
    images.push_back({match.format("$1x$2 $3"), std::stoi(match[4])});
  }
  return images;
}

std::vector<std::string> PdfFile::FontSubsets() const {
  const std::string list = Run("pdffonts %");
  std::vector<std::string> names;
  // The three columns stand for embedded, subset and Unicode map. "ABCDEF+Name" yields "Name".
  for (const auto& match : Matches(list, R"([A-Z]{6}\+(\S+) .* yes yes yes)")) {
    names.push_back(match[1]);
  }
  return names;
}

std::string PdfFile::Run(std::string command) const {
  command.replace(command.find('%'), 1, "'" + file_.Native() + "'");
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  // The byte stays an int until it is compared, because as a char 0xFF could pass for EOF, and PNG
  // output contains such bytes.
  for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
  if (pclose(pipe) != 0) throw std::runtime_error(command + " failed: " + output);
  return output;
}

}  // namespace test
