/*
 * Prints an accented letter and a frame corner, then reads both back as UTF-8.
 */
#include <gtest/gtest.h>

#include "support/headless_platform.h"

TEST(Smoke, Prints) {
  kaldorex::testing::HeadlessConsole c;
  c.screen.MoveCursor(1, 1);
  c.screen.PrintText("é╔");
  EXPECT_EQ(c.Row(1, 1, 2), "é╔");
}
