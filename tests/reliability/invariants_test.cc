/*
 * Feeds hand-made rows and frames to the rule checkers, where an empty verdict means accepted.
 * Good and bad input stand side by side, so a checker that refuses too much fails as surely as one
 * that refuses too little. WithRow25 paints one text on an otherwise default frame, and CheckFrame
 * then judges that frame as a whole. The last test turns to the headless device and its limit on
 * calls made without taking a key.
 */
#include "reliability/invariants.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::reliability {
namespace {

using console::Frame;
using console::kBlack;
using console::kGreen;
using console::kLightGrey;
using console::kRed;
using console::kYellow;

TEST(InvariantsTest, NumberTextOfRows) {
  struct Case {
    const char* row;
    bool broken;
  };
  const Case cases[] = {
      {"Volume Vb    (L)       57.2", false},
      {"C1=%1125.400024414062 uF", false},
      {"L2=%1.797693134862316E+308 mH", false},
      {"f1=  6.25E-002  Hz", false},
      {"F-3dB inf.   (Hz)       42", false},  // a label, French for "lower"
      {"Infrasons : f < 20 Hz", false},
      {"soit un rendement d'environ 2 %.", false},
      {"%1125.400024234.5  (a long form under the next column)", false},
      {"C1=  nan uF", true},
      {"L2=-inf mH", true},
      {"Fb =   INF", true},
      {"V = 1e+05 L", true},
      {"V = 2.5e-3 L", true},
      {"V = 1.5E+5 L", true},  // our exponent has three digits
      {"V = 1.5E+0051 L", true},
      {"C1=%-X uF", true},  // a sign and no digit
      {"C1=%-.E uF", true},
  };
  for (const Case& c : cases) {
    const std::string verdict = CheckNumberText(console::ToCp437(c.row));
    // On a wrongly refused row the printed verdict names the broken rule; on a wrongly accepted
    // one it is empty.
    EXPECT_EQ(!verdict.empty(), c.broken) << c.row << ": " << verdict;
  }
}

// Columns count from 1, so column 10 starts at cell index 9. The text has to fit between its
// column and the end of the row, as nothing is clipped here.
Frame WithRow25(const std::string& utf8, int column, console::ColorAttribute color) {
  Frame frame;
  const std::string cp437 = console::ToCp437(utf8);
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    frame.cells[console::kStatusRow - 1][column - 1 + i] = {static_cast<std::uint8_t>(cp437[i]),
                                                            color};
  }
  return frame;
}

TEST(InvariantsTest, MessageLine) {
  const console::ColorAttribute message{kYellow, kRed, true};
  const console::ColorAttribute grey{kLightGrey, kBlack, false};
  EXPECT_EQ(CheckFrame(Frame{}), "");
  EXPECT_EQ(CheckFrame(WithRow25(" 10 Hz < Fr < 1000 Hz ", 10, message)), "");
  EXPECT_EQ(CheckFrame(WithRow25(" Hors intervalle ", 10, message)), "");

  EXPECT_NE(CheckFrame(WithRow25(" 10 Hz < Fr < 1000 Hz ", 11, message)), "");  // misplaced
  // Same text and place: only the last colour field differs, so that field must be checked too.
  EXPECT_NE(CheckFrame(WithRow25(" 10 Hz < Fr < 1000 Hz ", 10, {kYellow, kRed, false})), "");
  EXPECT_NE(CheckFrame(WithRow25("Volume", 10, message)), "");
  EXPECT_NE(CheckFrame(WithRow25("57.2", 1, grey)), "");
}

// Each prompt and hint of row 25 at its place in its colour, and not a
// column to the left nor in another colour.
TEST(InvariantsTest, Row25TextsOnlyAtTheirPlaces) {
  for (const console::StatusText& text : Row25Texts()) {
    const console::ColorAttribute own{static_cast<std::uint8_t>(text.color), kBlack, false};
    const std::string utf8(text.text);
    EXPECT_EQ(CheckFrame(WithRow25(utf8, text.column, own)), "") << utf8;
    // The shift needs texts that begin at column 2 or later, since from column 1 it would index
    // before the row.
    EXPECT_NE(CheckFrame(WithRow25(utf8, text.column - 1, own)), "") << utf8;
    const std::uint8_t other = text.color == kLightGrey ? kGreen : kLightGrey;
    EXPECT_NE(CheckFrame(WithRow25(utf8, text.column, {other, kBlack, false})), "") << utf8;
  }
}

TEST(InvariantsTest, CursorAndColors) {
  Frame frame;
  frame.cursorRow = 26;
  EXPECT_NE(CheckFrame(frame), "");
  frame.cursorRow = 25;
  frame.cursorColumn = 81;
  EXPECT_NE(CheckFrame(frame), "");
  // Row 25, column 80 passes, so the refusals above came from the cursor and those below come from
  // the colours.
  frame.cursorColumn = 80;
  EXPECT_EQ(CheckFrame(frame), "");
  frame.cells[3][5].color.foreground = console::kWhite + 1;  // past the palette
  EXPECT_NE(CheckFrame(frame), "");
  frame.cells[3][5].color = {console::kWhite, kLightGrey + 1, false};  // backgrounds stop at 7
  EXPECT_NE(CheckFrame(frame), "");
}

// A step that never takes a key is stopped, however it keeps the device busy.
TEST(InvariantsTest, EndlessOutputWithoutAKeyIsAHang) {
  // Printing must not take the '1' offered here: each key taken restarts the count, and the loop
  // below would never end.
  testing::HeadlessPlatform platform([] { return console::Key::Character('1'); }, 5000);
  console::TextScreen screen(platform);
  EXPECT_THROW(
      {
        for (;;) screen.PrintText("x");
      },
      testing::BusyPolling);
}

}  // namespace
}  // namespace kaldorex::reliability
