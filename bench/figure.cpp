#include "bench/figure.h"

#include <fmt/core.h>

#include <cstdio>

namespace bench {

void PrintHeading() {
  fmt::print("| {:<44} | {:>10} | {:>10} | {:>5} | {:>5} | {:<6} |\n", "figure", "measured",
             "against", "ratio", "limit", "");
  fmt::print("|{0:-<46}|{0:-<11}:|{0:-<11}:|{0:-<6}:|{0:-<6}:|{0:-<8}|\n", "");
}

void Print(const Figure& figure) {
  const auto amount = [&](double value) { return fmt::format("{:.2f} {}", value, figure.unit); };
  const double ratio = figure.measured / figure.baseline;
  fmt::print("| {:<44} | {:>10} | {:>10} | {:5.2f} | {:5.2f} | {:<6} |\n", figure.name,
             amount(figure.measured), amount(figure.baseline), ratio, figure.limit,
             ratio <= figure.limit ? "met" : "MISSED");
  std::fflush(stdout);
}

}  // namespace bench
