#include "cli/console.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "cli/interruption.h"

namespace cli {
namespace {

constexpr std::string_view kEraseLine = "\r\x1b[K";
constexpr int kBarColumns = 24;
constexpr std::size_t kUsualColumns = 80;
constexpr int kPercent = 100;
constexpr int kPollMilliseconds = 100;

bool IsAbleTerminal() {
  const char* kind = std::getenv("TERM");
  return isatty(STDERR_FILENO) != 0 && !(kind && std::string_view(kind) == "dumb");
}

std::size_t TerminalColumns() {
  winsize size{};
  const bool known = ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
  return known ? size.ws_col : kUsualColumns;
}

/// Texts quote names from documents, which must neither break the line nor steer the terminal.
std::string OneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](unsigned char byte) { return std::iscntrl(byte) != 0; }, ' ');
  return line;
}

/// Short enough not to wrap, since only the last row can be erased.
std::string ProgressLine(double fraction, WideView text) {
  const auto filled = static_cast<std::size_t>(fraction * kBarColumns);
  const std::string line =
      fmt::format("[{:<{}}] {:3}% {}", std::string(filled, '#'), kBarColumns,
                  static_cast<int>(fraction * kPercent), OneLine(ToUtf8(text)));
  return ToUtf8(FromUtf8(line).substr(0, TerminalColumns() - 1));
}

/// There is nowhere to report that stderr has failed.
void Put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

/// Nothing when the input ends, or the user interrupts, before the line does.
std::optional<std::string> ReadLine() {
  std::string line;
  while (!WasInterrupted()) {
    // A plain read would be taken up again after the signal.
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    if (poll(&input, 1, kPollMilliseconds) <= 0) continue;
    char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) != 1) break;
    if (byte == '\n') return line;
    line += byte;
  }
  return std::nullopt;
}

}  // namespace

Console::Console(bool quiet) : quiet_(quiet), showsProgress_(!quiet && IsAbleTerminal()) {}

void Console::Error(std::string_view text) { PrintMessage("error", text); }

void Console::Error(std::string_view text, ErrorCode code) {
  Error(fmt::format("{} (0x{:X})", text, static_cast<std::uint32_t>(code)));
}

void Console::Warning(std::string_view text) {
  if (!quiet_) PrintMessage("warning", text);
}

void Console::Say(std::string_view text) {
  EraseProgress();
  Put(fmt::format("{}\n", OneLine(text)));
}

bool Console::AskToGoOn(std::string_view warning) {
  PrintMessage("warning", warning);
  if (isatty(STDIN_FILENO) == 0 || isatty(STDERR_FILENO) == 0) return false;
  Put("Go on? [y/N] ");
  const std::optional<std::string> line = ReadLine();
  if (!line) Put("\n");
  const WideString answer = ToLower(StripWhiteSpace(FromUtf8(line.value_or(""))));
  return answer == u"y" || answer == u"yes";
}

void Console::ShowProgress(const std::optional<headless::ProgressManager::Status>& status) {
  if (!showsProgress_) return;
  if (!status) return EraseProgress();
  // The host opens bars one after another and one inside another, and their sum falls back when
  // one closes; the user sees one bar for the whole run, which never goes back.
  shownFraction_ = std::max(shownFraction_, status->fraction);
  std::string line = ProgressLine(shownFraction_, status->text);
  if (line == progressLine_) return;
  progressLine_ = std::move(line);
  Put(std::string(kEraseLine) + progressLine_);
}

void Console::PrintMessage(std::string_view kind, std::string_view text) {
  EraseProgress();
  Put(fmt::format("{}: {}\n", kind, OneLine(text)));
}

void Console::EraseProgress() {
  if (progressLine_.empty()) return;
  progressLine_.clear();
  Put(kEraseLine);
}

}  // namespace cli
