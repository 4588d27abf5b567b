/*
 * Checks TerminalProgress against a clock the test drives by hand. The bar is built with a stream,
 * a delay in seconds and a function that returns the time; SetMax sets the range and each
 * SetPosition may draw "\r[bar] pct%" in place, writing only once the delay has passed and the
 * shown percentage changes. Finish draws the end and closes the line once.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/batch_progress.h"

namespace perfil::cli {
namespace {

using Captured = perfil::testing::CapturedStream;

TEST(TerminalProgress, ShortRunsPrintNothing) {
  Captured out;
  double now = 0;
  {
    TerminalProgress bar(out.file(), 1.0, [&] { return now; });
    bar.SetMax(100);
    for (int i = 0; i <= 100; ++i) {
      // At i = 100 the clock reads 0.9, still under the one-second delay, so no position is ever
      // drawn.
      now = i * 0.009;  // the whole run within 0.9 s
      bar.SetPosition(i);
    }
  }
  // The bar was destroyed at the closing brace, and the empty output shows that for this silent
  // bar nothing was written.
  EXPECT_EQ(out.Text(), "");
}

TEST(TerminalProgress, LongRunsDrawInPlaceAndEndTheLine) {
  Captured out;
  double now = 0;
  TerminalProgress bar(out.file(), 1.0, [&] { return now; });
  bar.SetMax(200);
  bar.SetPosition(10);  // before the delay: silent
  now = 2.0;
  bar.SetPosition(100);
  // 101 of 200 still rounds down to 50 %, so nothing is drawn for it.
  bar.SetPosition(101);  // still 50 %: not drawn again
  bar.SetPosition(200);
  bar.Finish();
  const std::string hashes20(20, '#'), blanks20(20, ' '), hashes40(40, '#');
  // Forty cells wide: 100 of 200 fills 20 of them. The percentage takes three columns, so "50"
  // gets two spaces after ']'.
  EXPECT_EQ(out.Text(), "\r[" + hashes20 + blanks20 + "]  50%" + "\r[" + hashes40 + "] 100%\n");
}

TEST(TerminalProgress, PositionsOutsideTheRangeAreClamped) {
  Captured out;
  TerminalProgress bar(out.file(), 0.0, [] { return 0.0; });
  bar.SetPosition(5);  // no maximum yet: nothing
  bar.SetMax(10);
  // With no delay each change draws at once: -3 is clamped to 0, an empty bar at 0%, and 50 to 10,
  // a full bar at 100%.
  bar.SetPosition(-3);
  bar.SetPosition(50);
  bar.Finish();
  // The second Finish writes nothing; the final "\n" appears once.
  bar.Finish();  // a second end adds nothing
  EXPECT_EQ(out.Text(), "\r[" + std::string(40, ' ') + "]   0%\r[" + std::string(40, '#') +
                            "] 100%\n");
}

}  // namespace
}  // namespace perfil::cli
