// The progress line's text: what it shows as a batch goes, and that it never wraps, since a
// wrapped line cannot be redrawn in place.
#include "engine/console_progress.h"

#include <gtest/gtest.h>

namespace tavrosine {
namespace {

TEST(ProgressLine, ShowsCountsRateTimeLeftAndTheFileInHand) {
  struct Case {
    int done, total;
    double seconds;
    std::string file;
    int columns;
    std::string expected;
  } cases[] = {
      {0, 40, 0.0, "", 0, "0/40 0%"},
      {0, 40, 0.3, "in/a.dds", 0, "0/40 0% in/a.dds"},  // no rate before a file is done
      {10, 40, 4.0, "in/a.dds", 0, "10/40 25% 2.5 files/s 0:12 left in/a.dds"},
      {1, 10000, 1.0, "", 0, "1/10000 0% 1.0 files/s 2:46:39 left"},
      {40, 40, 8.0, "", 0, "40/40 100% 5.0 files/s 0:00 left"},
      // The start of a long path gives way first, then the line is cut to the width.
      {10, 40, 4.0, "textures/walls/brick_02.dds", 50,
       "10/40 25% 2.5 files/s 0:12 left ...s/brick_02.dds"},
      {10, 40, 4.0, "textures/walls/brick_02.dds", 20, "10/40 25% 2.5 files"},
  };
  for (const Case& c : cases) {
    const std::string line = ProgressLine(c.done, c.total, c.seconds, c.file, c.columns);
    EXPECT_EQ(line, c.expected);
    if (c.columns > 0) {
      EXPECT_LT(line.size(), static_cast<size_t>(c.columns)) << line;
    }
  }
}

}  // namespace
}  // namespace tavrosine
