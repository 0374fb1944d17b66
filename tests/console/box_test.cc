/*
 * Draws frames with DrawFrame on a headless screen and reads the cells back as text and colours.
 * Refused coordinates must leave screen, colour and cursor as they were; accepted ones are checked
 * glyph by glyph, up to the largest frame allowed and down to a single cell. Each test makes its
 * own console, so no state passes from one to the next.
 */
#include "console/box.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;

std::string Repeat(const std::string& glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

TEST(DrawFrame, RefusedCallsDrawAndChangeNothing) {
  struct Case {
    int row1, column1, row2, column2;
  };
  // Each case breaks a limit of the drawable frame 1,10 to 3,66: a row outside 1-25, a column
  // outside 1-79, or a start past its end, as with row 4 to row 3.
  const Case cases[] = {
      {0, 10, 3, 66}, {1, 10, 26, 66}, {4, 10, 3, 66},  {1, 0, 3, 66},
      {1, 10, 3, 80}, {1, 67, 3, 66},  {-1, 10, 3, 66}, {1, 10, 3, 200},
  };
  for (const Case& k : cases) {
    HeadlessConsole c;
    // Colour and cursor are set to unusual values so that a call which changes them before
    // refusing is caught even if it draws nothing.
    c.screen.SetColor(kMagenta, kGreen);
    c.screen.MoveCursor(12, 34);
    const CellGrid before = c.screen.CurrentFrame().cells;
    DrawFrame(c.screen, k.row1, k.column1, k.row2, k.column2, kDarkGrey);
    EXPECT_EQ(c.screen.CurrentFrame().cells, before)
        << k.row1 << "," << k.column1 << "," << k.row2 << "," << k.column2;
    EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kMagenta, kGreen, false}));
    EXPECT_EQ(c.screen.CursorRow(), 12);
    EXPECT_EQ(c.screen.CursorColumn(), 34);
  }
}

TEST(DrawFrame, FrameCellsAndColors) {
  HeadlessConsole c;
  c.screen.SetColor(kCyan, kBlue);
  DrawFrame(c.screen, 4, 10, 7, 66, kBrown);
  // Corners stand on columns 10 and 66, which leaves 66 - 10 - 1 = 55 cells between them.
  EXPECT_EQ(c.Row(4, 10, 66), "╔" + Repeat("═", 55) + "╗");
  EXPECT_EQ(c.Row(5, 10, 66), "║" + std::string(55, ' ') + "║");
  EXPECT_EQ(c.Row(6, 10, 66), "║" + std::string(55, ' ') + "║");
  EXPECT_EQ(c.Row(7, 10, 66), "╚" + Repeat("═", 55) + "╝");
  EXPECT_EQ(c.Row(4, 1, 9), std::string(9, ' '));
  EXPECT_EQ(c.Row(4, 67, 80), std::string(14, ' '));
  EXPECT_EQ(c.Row(3), std::string(80, ' '));
  EXPECT_EQ(c.Row(8), std::string(80, ' '));
  for (auto [r, col] : {std::pair{4, 10}, {4, 40}, {5, 66}, {7, 66}}) {
    EXPECT_EQ(c.screen.Cell(r, col).color, (ColorAttribute{kBrown, kBlue, false}))
        << r << "," << col;
  }
  // The earlier cyan does not come back: the foreground ends as light grey, while the blue
  // background is kept.
  EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kLightGrey, kBlue, false}));
}

TEST(DrawFrame, MayReachColumn79AndRow25) {
  HeadlessConsole c;
  DrawFrame(c.screen, 1, 10, 3, 79, kDarkGrey);
  EXPECT_EQ(c.At(1, 79, 1), "╗");
  EXPECT_EQ(c.At(3, 79, 1), "╝");
  EXPECT_EQ(c.At(1, 80, 1), " ");
  HeadlessConsole d;
  DrawFrame(d.screen, 20, 1, 25, 79, kDarkGrey);
  EXPECT_EQ(d.At(25, 1, 1), "╚");
  EXPECT_EQ(d.At(25, 79, 1), "╝");
  EXPECT_EQ(d.At(20, 1, 1), "╔") << "drawing on row 25 scrolls nothing";
}

TEST(DrawFrame, SingleRowAndSingleColumnOverwriteInOrder) {
  // The last glyph written to a shared cell wins. With one row the bottom corners replace the top
  // ones, with one column the right side replaces the left, and a single cell ends as the bottom
  // right corner.
  HeadlessConsole c;
  DrawFrame(c.screen, 5, 10, 5, 14, kDarkGrey);
  EXPECT_EQ(c.Row(5, 9, 15), " ╚═══╝ ");
  DrawFrame(c.screen, 8, 20, 11, 20, kDarkGrey);
  EXPECT_EQ(c.At(8, 20, 1), "╗");
  EXPECT_EQ(c.At(9, 20, 1), "║");
  EXPECT_EQ(c.At(10, 20, 1), "║");
  EXPECT_EQ(c.At(11, 20, 1), "╝");
  DrawFrame(c.screen, 14, 30, 14, 30, kDarkGrey);
  EXPECT_EQ(c.Row(14, 29, 31), " ╝ ");
}

}  // namespace
}  // namespace kaldorex::console
