#include "headless/files/journal_format.h"

#include <fmt/core.h>

#include <charconv>
#include <ranges>

namespace headless {
namespace {

constexpr std::string_view kHeader = "broadsheet-journal 1";
constexpr char kStruck = 'x';

std::string Escaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string path;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      path += text[at];
    } else if (++at < text.size() && (text[at] == '\\' || text[at] == 'n')) {
      path += text[at] == 'n' ? '\n' : '\\';
    } else {
      return std::nullopt;
    }
  }
  return path;
}

/// Reads a number and the space after it from the front of `text`.
template <typename Number>
bool TakeNumber(std::string_view& text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
  text.remove_prefix(end - text.data() + 1);
  return true;
}

bool IsKind(char c) {
  return c == static_cast<char>(OwnKind::kFolder) || c == static_cast<char>(OwnKind::kFile) ||
         c == static_cast<char>(OwnKind::kLink);
}

std::optional<JournalEntry> ParseEntry(std::string_view line) {
  if (line.size() < 2 || !IsKind(line[0]) || line[1] != ' ') return std::nullopt;
  JournalEntry entry;
  entry.identity.kind = static_cast<OwnKind>(line[0]);
  line.remove_prefix(2);
  if (!TakeNumber(line, entry.identity.device) || !TakeNumber(line, entry.identity.inode) ||
      !TakeNumber(line, entry.identity.born)) {
    return std::nullopt;
  }
  auto path = Unescaped(line);
  if (!path || !path->starts_with('/')) return std::nullopt;
  entry.path = std::move(*path);
  return entry;
}

}  // namespace

std::string HeaderLine(const struct stat& folder, const struct stat& journal) {
  return fmt::format("{} {} {} {}\n", kHeader, folder.st_dev, folder.st_ino, journal.st_ino);
}

std::string JournalLine(const EntryIdentity& identity, const std::string& path) {
  return fmt::format("{} {} {} {} {}\n", static_cast<char>(identity.kind), identity.device,
                     identity.inode, identity.born, Escaped(path));
}

std::string StruckLine(const std::string& path) {
  return fmt::format("{} {}\n", kStruck, Escaped(path));
}

std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text,
                                                      const struct stat& folder,
                                                      const struct stat& journal) {
  const std::size_t firstEnd = text.find('\n');
  if (firstEnd == std::string_view::npos ||
      text.substr(0, firstEnd + 1) != HeaderLine(folder, journal)) {
    return std::nullopt;
  }
  std::vector<JournalEntry> entries;
  text.remove_prefix(firstEnd + 1);
  // A last line without its end was cut short by the kill, and is no record.
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
       text.remove_prefix(end + 1)) {
    const std::string_view line = text.substr(0, end);
    if (line.size() > 2 && line[0] == kStruck && line[1] == ' ') {
      const auto path = Unescaped(line.substr(2));
      const auto last = std::ranges::find_if(std::views::reverse(entries), [&](const auto& entry) {
        return path && entry.path == *path;
      });
      if (last != std::views::reverse(entries).end()) entries.erase(std::next(last).base());
    } else if (auto entry = ParseEntry(line)) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

}  // namespace headless
