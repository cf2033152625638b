#pragma once

#include <string_view>

namespace bench {

/// One row of the table, which is Markdown.
struct Figure {
  std::string_view name;
  std::string_view unit;
  double measured;
  double baseline;
  /// The highest ratio of the two that will do.
  double limit;
  /// How many cores other work kept busy, on average, while it was measured.
  double load;
};

void PrintHeading();
void Print(const Figure& figure);

}  // namespace bench
