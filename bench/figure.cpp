/*
 * Prints a Markdown table on standard output: PrintHeading goes first, then Print adds a row in
 * the same column widths.
 */
#include "bench/figure.h"

#include <fmt/core.h>

#include <cstdio>

namespace bench {

void PrintHeading() {
  fmt::print("| {:<48} | {:>10} | {:>10} | {:>5} | {:>5} | {:<6} | {:>10} |\n", "figure",
             "measured", "against", "ratio", "limit", "", "other load");
  fmt::print("|{0:-<50}|{0:-<11}:|{0:-<11}:|{0:-<6}:|{0:-<6}:|{0:-<8}|{0:-<11}:|\n", "");
}

void Print(const Figure& figure) {
  const auto amount = [&](double value) { return fmt::format("{:.2f} {}", value, figure.unit); };
  // The verdict takes the ratio unrounded: 1.104 against a limit of 1.1 prints as 1.10 and is
  // still missed.
  const double ratio = figure.measured / figure.baseline;
  fmt::print("| {:<48} | {:>10} | {:>10} | {:5.2f} | {:5.2f} | {:<6} | {:10.1f} |\n", figure.name,
             amount(figure.measured), amount(figure.baseline), ratio, figure.limit,
             ratio <= figure.limit ? "met" : "MISSED", figure.load);
  // Shows the row at once, even through a pipe.
  std::fflush(stdout);
}

}  // namespace bench
