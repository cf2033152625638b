/*
 * Turns the journal's records into lines of text and reads them back, touching no file itself.
 * ParseJournal checks the first line against the folder and file it is given, then replays the
 * rest from top to bottom, so that a later line can undo an earlier one: a struck path drops an
 * entry, and an end drops an open commit. A record that cannot be read is passed over, and the
 * others still count.
 */
#include "headless/files/journal_format.h"

#include <fmt/core.h>

#include <charconv>

namespace headless {
namespace {

constexpr std::string_view kHeader = "broadsheet-journal 1";
constexpr char kStruck = 'x';
constexpr char kCommit = 'c';
constexpr char kDraft = 'm';
constexpr char kTarget = 't';
constexpr char kEarlier = 'b';
constexpr char kCommitEnd = 'e';
constexpr std::string_view kNothing = "-";

// The backslash is doubled to keep two cases apart: a line end in a path becomes a backslash and
// `n`, while a backslash and `n` in the path become two backslashes and `n`.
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

// `++at` steps onto the escaped character, so that a pair gives one. A backslash at the end, or
// before anything but a backslash or `n`, voids the whole path.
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
  // A number too large for its type, or one without a space after it, fails and leaves `text` as
  // it was. From `12 34 /a`, 12 is taken and `34 /a` is left.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
  text.remove_prefix(end - text.data() + 1);
  return true;
}

bool IsKind(char c) {
  return c == static_cast<char>(OwnKind::kFolder) || c == static_cast<char>(OwnKind::kFile) ||
         c == static_cast<char>(OwnKind::kLink);
}

/// `KIND DEVICE INODE BORN PATH`; a path of `-` is an empty one where `mayLackPath`.
std::optional<JournalEntry> ParseEntry(std::string_view line, bool mayLackPath = false) {
  if (line.size() < 2 || !IsKind(line[0]) || line[1] != ' ') return std::nullopt;
  JournalEntry entry;
  entry.identity.kind = static_cast<OwnKind>(line[0]);
  line.remove_prefix(2);
  if (!TakeNumber(line, entry.identity.device) || !TakeNumber(line, entry.identity.inode) ||
      !TakeNumber(line, entry.identity.born)) {
    return std::nullopt;
  }
  // The path stays empty. No real path is mistaken for this mark, since one must start with `/`.
  if (mayLackPath && line == kNothing) return entry;
  auto path = Unescaped(line);
  if (!path || !path->starts_with('/')) return std::nullopt;
  entry.path = std::move(*path);
  return entry;
}

/// The text of a line that starts with `tag` and a space.
std::optional<std::string_view> Tagged(std::string_view line, char tag) {
  if (line.size() < 2 || line[0] != tag || line[1] != ' ') return std::nullopt;
  return line.substr(2);
}

std::optional<CommitMove> ParseMove(std::string_view draft, std::string_view target,
                                    std::string_view earlier) {
  const auto draftText = Tagged(draft, kDraft);
  const auto targetText = Tagged(target, kTarget);
  const auto earlierText = Tagged(earlier, kEarlier);
  if (!draftText || !targetText || !earlierText) return std::nullopt;
  CommitMove move;
  auto draftEntry = ParseEntry(*draftText);
  auto targetPath = Unescaped(*targetText);
  if (!draftEntry || !targetPath || !targetPath->starts_with('/')) return std::nullopt;
  move.draft = std::move(*draftEntry);
  move.target = std::move(*targetPath);
  // An earlier entry that is given but cannot be read voids the move, since reading it as nothing
  // would say that the place was free.
  if (*earlierText != kNothing) {
    move.earlier = ParseEntry(*earlierText, true);
    if (!move.earlier) return std::nullopt;
  }
  return move;
}

/// The lines of `text` that are whole, each without its end.
std::vector<std::string_view> WholeLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A last line without its end was cut short by the kill, and is no record.
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
       text.remove_prefix(end + 1)) {
    lines.push_back(text.substr(0, end));
  }
  return lines;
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

std::string CommitLines(const CommitRecord& commit) {
  std::string lines = fmt::format("{} {}\n", kCommit, commit.size());
  for (const CommitMove& move : commit) {
    lines += kDraft;
    lines += ' ' + JournalLine(move.draft.identity, move.draft.path);
    lines += fmt::format("{} {}\n{} ", kTarget, Escaped(move.target), kEarlier);
    if (!move.earlier) {
      lines += fmt::format("{}\n", kNothing);
    } else if (move.earlier->path.empty()) {
      lines += JournalLine(move.earlier->identity, std::string(kNothing));
    } else {
      lines += JournalLine(move.earlier->identity, move.earlier->path);
    }
  }
  return lines;
}

std::string CommitEndLine() { return fmt::format("{}\n", kCommitEnd); }

std::optional<ParsedJournal> ParseJournal(std::string_view text, const struct stat& folder,
                                          const struct stat& journal) {
  const std::size_t firstEnd = text.find('\n');
  // The line end is compared too, so a first line that was cut short does not match.
  if (firstEnd == std::string_view::npos ||
      text.substr(0, firstEnd + 1) != HeaderLine(folder, journal)) {
    return std::nullopt;
  }
  ParsedJournal parsed;
  std::vector<JournalEntry>& entries = parsed.entries;
  const std::vector<std::string_view> lines = WholeLines(text.substr(firstEnd + 1));
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string_view line = lines[at];
    std::size_t count = 0;
    if (const auto commit = Tagged(line, kCommit)) {
      // TakeNumber wants a space after the number, which ends the line here.
      const std::string number = std::string(*commit) + ' ';
      std::string_view rest = number;
      // Dividing keeps a huge count from overflowing: with 7 lines left, 2 passes and 3 does not.
      // The lines of a commit refused here are then skipped one by one, as no branch takes `m`,
      // `t` or `b`.
      if (!TakeNumber(rest, count) || count > (lines.size() - at - 1) / 3) continue;
      CommitRecord record;
      for (std::size_t move = 0; move < count; ++move, at += 3) {
        auto parsedMove = ParseMove(lines[at + 1], lines[at + 2], lines[at + 3]);
        if (parsedMove) record.push_back(std::move(*parsedMove));
      }
      // One unreadable move drops the commit whole, so that it is never finished in part.
      if (record.size() == count) parsed.openCommits.push_back(std::move(record));
    } else if (line.size() == 1 && line[0] == kCommitEnd) {
      if (!parsed.openCommits.empty()) parsed.openCommits.pop_back();
    } else if (line.size() > 2 && line[0] == kStruck && line[1] == ' ') {
      const auto path = Unescaped(line.substr(2));
      const auto last = std::find_if(entries.rbegin(), entries.rend(), [&](const auto& entry) {
        return path && entry.path == *path;
      });
      // The search runs from the back, so of two entries with this path the later goes. A reverse
      // iterator's `base()` lies one past its element, hence the `next`.
      if (last != entries.rend()) entries.erase(std::next(last).base());
    } else if (auto entry = ParseEntry(line)) {
      entries.push_back(std::move(*entry));
    }
  }
  return parsed;
}

}  // namespace headless
