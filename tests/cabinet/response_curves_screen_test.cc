/*
 * Draws the response pages on a headless console and reads the cells back to check text, glyphs,
 * colours and clipping. Expected rows come from helpers that rebuild the bare plot and the notice
 * laid over it. CurveHalfRows goes the other way and turns the cells of one colour into half-row
 * numbers, so a drawn curve can be compared with a level computed here on complex numbers or with
 * another drawing. Each case fills a ResponseDesigns, passes it to Drawn with a fresh console and
 * then inspects that console. The plot takes rows 3 to 19 and columns 6 to 80, and the numbers in
 * the helpers and tests all rest on that.
 */
#include "cabinet/response_curves_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "console/colors.h"
#include "console/cp437.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using testing::Compose;
using testing::HeadlessConsole;

// A driver of Fr, Qts and Vas (L), as the curve pages take it.
design::Driver DriverOf(float Fr, float Qts, float Vas) {
  design::Driver driver;
  driver.Fr = Fr;
  driver.Qts = Qts;
  driver.Vas = Vas;
  return driver;
}

// 37 columns make a decade, so column 6 is the lowest frequency, 43 ten times it and 80 a hundred
// times. The others are 2 and 5 times a decade: 6 + 37 log10(2) = 17.1 gives 17, and 6 + 37
// log10(5) = 31.9 gives 32.
constexpr int kLabelColumns[] = {6, 17, 32, 43, 54, 69, 80};

bool IsLabelColumn(int column) {
  for (int c : kLabelColumns) {
    if (c == column) return true;
  }
  return false;
}

// A plot row with no curve on it: the level axis and the dots.
std::string EmptyPlotRow(int row) {
  std::string text;
  // Odd rows carry a label, 6 dB apart: row 3 takes index 0 (+6), row 5 index 1 (0) and row 19
  // index 8 (-42). A row outside 3 to 19 must not be asked for, since the nine labels end there.
  if (row % 2 == 1) {
    const char* labels[] = {" +6", "  0", " -6", "-12", "-18", "-24", "-30", "-36", "-42"};
    text = std::string(labels[(row - 3) / 2]) + " ┤";
  } else {
    text = "    │";
  }
  for (int column = 6; column <= 80; ++column) {
    // Rows 5 and 6, at 0 and -3 dB, are dotted over the whole width; elsewhere only the labelled
    // columns are.
    text += row == 5 || row == 6 || IsLabelColumn(column) ? "·" : " ";
  }
  return text;
}

const std::string kVentedKeys =
    "1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.";
const std::string kClosedKeys =
    "1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param.";

HeadlessConsole& Drawn(HeadlessConsole& c, const ResponseDesigns& designs, ResponsePage page) {
  DrawResponsePage(c.screen, designs, page);
  return c;
}

TEST(ResponseCurvesScreen, GlyphsExistInTheCodePage) {
  for (char32_t glyph : {U'▀', U'▄', U'█', U'·', U'┤', U'│', U'É'}) {
    // The round trip matters as much as the code being found: CurveHalfRows recognises a curve by
    // turning the cell's code back into its glyph.
    const std::uint8_t code = console::UnicodeToCp437(glyph);
    EXPECT_NE(code, '?') << static_cast<int>(glyph);
    EXPECT_EQ(console::Cp437ToUnicode(code), glyph);
  }
}

const std::string kEmptyNotice = "Aucune enceinte de ce type pour ce haut-parleur";

// A plot row with the notice of an empty page over it, centred.
std::string NoticeRow(int row) {
  // The overlay is done in CP437, where one byte is one cell. In UTF-8 the dots and the axis take
  // several bytes, so offset 16 would no longer mean column 17.
  std::string cells = console::ToCp437(EmptyPlotRow(row));
  const std::string notice = console::ToCp437(kEmptyNotice);
  cells.replace(16, notice.size(), notice);
  return console::Cp437ToUtf8(cells);
}

// Without any design a page is its frame and the notice of an empty page;
// the scale follows Fr.
TEST(ResponseCurvesScreen, PagesWithoutCurves) {
  // Fr of 40 and of 10 both keep a scale from 10 Hz to 1 kHz, while 1000 moves it to 100 Hz to 10
  // kHz. The last label is shifted left so that it ends in column 80: "1k" starts in 79 and "10k"
  // in 78.
  const struct {
    float Fr;
    ResponsePage page;
    std::string title;
    std::string driver;
    std::string frequencies;
  } cases[] = {
      {40, ResponsePage::kBassReflex,
       Compose({{18, "***** COURBES DE RÉPONSE : BASS REFLEX *****"}, {70, "(page 1/2)"}}),
       "Fr=  40 Hz   Qts=0.40   Vas=   50.0 L   pertes de fuite QL=7",
       Compose(
           {{6, "10"}, {17, "20"}, {32, "50"}, {43, "100"}, {54, "200"}, {69, "500"}, {79, "1k"}})},
      {1000, ResponsePage::kClosedBox,
       Compose({{16, "***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****"}, {70, "(page 2/2)"}}),
       "Fr=1000 Hz   Qts=0.40   Vas=   50.0 L",
       Compose({{6, "100"},
                {17, "200"},
                {32, "500"},
                {43, "1k"},
                {54, "2k"},
                {69, "5k"},
                {78, "10k"}})},
      {10, ResponsePage::kBassReflex,
       Compose({{18, "***** COURBES DE RÉPONSE : BASS REFLEX *****"}, {70, "(page 1/2)"}}),
       "Fr=  10 Hz   Qts=0.40   Vas=   50.0 L   pertes de fuite QL=7",
       Compose(
           {{6, "10"}, {17, "20"}, {32, "50"}, {43, "100"}, {54, "200"}, {69, "500"}, {79, "1k"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fr);
    HeadlessConsole console;
    Drawn(console, {DriverOf(c.Fr, 0.4f, 50), {}, {}}, c.page);
    EXPECT_EQ(console.Trimmed(1), c.title);
    EXPECT_EQ(console.Trimmed(2), c.driver);
    // Row 11 is the middle of rows 3 to 19 and the only one the notice covers.
    for (int row = 3; row <= 19; ++row) {
      EXPECT_EQ(console.Row(row), row == 11 ? NoticeRow(row) : EmptyPlotRow(row)) << row;
    }
    EXPECT_EQ(console.Trimmed(20), c.frequencies);
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(console.Trimmed(row), "") << row;
    EXPECT_EQ(console.Trimmed(24), c.page == ResponsePage::kBassReflex ? kVentedKeys : kClosedKeys);
    EXPECT_EQ(console.Trimmed(25), "");

    const struct {
      int row, column, length, color;
    } spans[] = {
        {1, c.page == ResponsePage::kBassReflex ? 18 : 16, 44, console::kCyan},
        {1, 70, 10, console::kLightGrey},
        {2, 1, c.page == ResponsePage::kBassReflex ? 60 : 37, console::kLightGrey},
        {3, 1, 5, console::kLightGrey},
        {11, 17, 47, console::kDarkGrey},
        {24, 1, 60, console::kDarkGrey},
        {19, 1, 5, console::kLightGrey},
        {5, 6, 75, console::kDarkGrey},
        {6, 6, 75, console::kDarkGrey},
    };
    for (const auto& s : spans) {
      for (int column = s.column; column < s.column + s.length; ++column) {
        EXPECT_EQ(console.screen.Cell(s.row, column).color.foreground, s.color)
            << s.row << "," << column;
      }
    }
    for (int row = 3; row <= 19; ++row) {
      // Column 43 is dotted on each plot row, and on row 11 the notice runs over it in the same
      // dark grey.
      EXPECT_EQ(console.screen.Cell(row, 43).color.foreground, console::kDarkGrey) << row;
    }
    for (int column = 6; column <= 80; ++column) {
      // The gaps between the labels are skipped, so their colour is left open.
      if (console.screen.Cell(20, column).character == ' ') continue;
      EXPECT_EQ(console.screen.Cell(20, column).color.foreground, console::kDarkGrey) << column;
    }
    EXPECT_EQ(console.screen.CurrentColor().foreground, console::kLightGrey);
  }
}

// The cells of one curve, read back: for each plot column, the half-rows it
// covers (0 = top half of row 3 ... 33 = bottom half of row 19).
std::vector<std::vector<int>> CurveHalfRows(const HeadlessConsole& c, int color) {
  // Indexed by the screen column itself, so entries 0 to 5 stay empty.
  std::vector<std::vector<int>> columns(81);
  for (int column = 6; column <= 80; ++column) {
    for (int row = 3; row <= 19; ++row) {
      const auto& cell = c.screen.Cell(row, column);
      if (cell.color.foreground != color) continue;
      const char32_t glyph = console::Cp437ToUnicode(cell.character);
      // Row 3 gives half-rows 0 and 1, row 19 gives 32 and 33. Going down the rows and adding the
      // top half first keeps each list ascending, which lets the tests compare whole vectors.
      const int top = 2 * (row - 3);
      if (glyph == U'▀' || glyph == U'█') columns[column].push_back(top);
      if (glyph == U'▄' || glyph == U'█') columns[column].push_back(top + 1);
    }
  }
  return columns;
}

// A closed box's level computed on complex numbers; each column must cover
// its own half-row and, from the second column on, every half-row up to the
// previous column's, and nothing else.
TEST(ResponseCurvesScreen, CurveCellsFollowTheLevelWithoutGaps) {
  const struct { float Fc, Qtc; } boxes[] = {{71, 0.7071f}, {30, 1.8f}, {400, 0.5f}, {12, 2}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.Fc);
    HeadlessConsole c;
    ResponseDesigns designs{DriverOf(40, 0.4f, 50), {}, {}};
    designs.closed[0] = ClosedDesign{0.024f, box.Fc, box.Qtc};
    Drawn(c, designs, ResponsePage::kClosedBox);
    const auto drawn = CurveHalfRows(c, console::kLightGreen);
    int previous = 0;
    for (int column = 6; column <= 80; ++column) {
      // Fr = 40 puts 10 Hz in column 6, hence 100 Hz in column 43 and 1 kHz in column 80.
      const double f = 10 * std::pow(10.0, 2.0 * (column - 6) / 74);
      const std::complex<double> x(0, f / static_cast<double>(box.Fc));
      const double level =
          20 * std::log10(std::abs(x * x / (x * x + x / static_cast<double>(box.Qtc) + 1.0)));
      // A half-row is 1.5 dB and the first begins at 7.5 dB: 0 dB gives 5, the bottom half of row
      // 5, and -3 dB gives 7, the bottom half of row 6. The floor keeps a level above 7.5 dB
      // negative, thus off the plot, where a plain cast would turn 8 dB into half-row 0.
      const int n = static_cast<int>(std::floor((7.5 - level) / 1.5));
      // The join stops one short of the previous column's half-row. From 10 to 7 the column covers
      // 7, 8 and 9; from 10 to 13 it covers 11, 12 and 13.
      const int from = column == 6 ? n : std::min(n, previous + 1);
      const int to = column == 6 ? n : std::max(n, previous - 1);
      std::vector<int> expected;
      for (int k = std::max(from, 0); k <= std::min(to, 33); ++k) expected.push_back(k);
      EXPECT_EQ(drawn[column], expected) << "column " << column << " level " << level;
      // Kept unclipped, so a curve coming up from below the plot joins from the bottom edge: 36
      // then 32 expects 32 and 33.
      previous = n;
    }
    for (int row = 3; row <= 19; ++row) {
      for (int column = 6; column <= 80; ++column) {
        if (c.screen.Cell(row, column).color.foreground == console::kLightGreen) {
          // A half block shows its background in the other half, so a background other than black
          // would look like a second curve.
          EXPECT_EQ(c.screen.Cell(row, column).color.background, console::kBlack);
        }
      }
    }
  }
}

// Where two curves meet, the later item's colour and halves alone.
TEST(ResponseCurvesScreen, LaterCurveTakesTheCellAlone) {
  ResponseDesigns same{DriverOf(40, 0.4f, 50), {}, {}};
  same.closed[0] = ClosedDesign{0.024f, 71, 0.7071f};
  same.closed[1] = same.closed[0];
  HeadlessConsole both;
  Drawn(both, same, ResponsePage::kClosedBox);
  // Without its first item this page has no light green curve, so the comparison below demands
  // that the yellow one hides it completely.
  ResponseDesigns alone = same;
  alone.closed[0].reset();
  HeadlessConsole one;
  Drawn(one, alone, ResponsePage::kClosedBox);
  EXPECT_EQ(CurveHalfRows(both, console::kLightGreen), CurveHalfRows(one, console::kLightGreen));
  EXPECT_EQ(CurveHalfRows(both, console::kYellow), CurveHalfRows(one, console::kYellow));
  for (int row = 3; row <= 19; ++row) EXPECT_EQ(both.Row(row), one.Row(row)) << row;

  // A curve half a row below another: their shared cells show the later
  // one's half only, not a full block of mixed colours.
  ResponseDesigns apart{DriverOf(40, 0.4f, 50), {}, {}};
  apart.closed[0] = ClosedDesign{0.024f, 71, 0.7071f};
  // Well below Fc the level falls with the square of Fc, so 80 against 71 lies 40 log10(80 / 71) =
  // 2.1 dB lower, a little more than one half-row.
  apart.closed[1] = ClosedDesign{0.024f, 80, 0.7071f};
  HeadlessConsole drawn;
  Drawn(drawn, apart, ResponsePage::kClosedBox);
  HeadlessConsole first;
  // This must come before the reset below, as it takes its only curve from apart.closed[0].
  Drawn(first, {DriverOf(40, 0.4f, 50), {}, {apart.closed[0]}}, ResponsePage::kClosedBox);
  HeadlessConsole later;
  apart.closed[0].reset();
  Drawn(later, apart, ResponsePage::kClosedBox);
  EXPECT_EQ(CurveHalfRows(drawn, console::kYellow), CurveHalfRows(later, console::kYellow));
  // The case the rule is about does occur here: a cell both curves touch,
  // with halves of the first that the later one lacks.
  int mixed = 0;
  for (int row = 3; row <= 19; ++row) {
    for (int column = 6; column <= 80; ++column) {
      const auto& a = first.screen.Cell(row, column);
      const auto& b = later.screen.Cell(row, column);
      if (a.color.foreground == console::kLightGreen && b.color.foreground == console::kYellow &&
          a.character != b.character) {
        ++mixed;
        EXPECT_EQ(drawn.screen.Cell(row, column), b) << row << "," << column;
      }
    }
  }
  // Without such a cell the comparison in the loop would never run and the test would prove
  // nothing.
  EXPECT_GT(mixed, 0);
}

// A figure too wide for its mask stays inside its item's 40 cells.
TEST(ResponseCurvesScreen, WideFiguresStayInTheirItem) {
  ResponseDesigns designs{DriverOf(1000, 0.01f, 500), {}, {}};
  // Slots fill the legend two to a row from row 21: 0 and 1 on row 21, 2 and 3 on row 22. Slot 2
  // is left empty to show that slot 3 still keeps its own place.
  designs.vented[0] = VentedDesign{16.0f, 39000};
  designs.vented[1] = VentedDesign{0.064f, 975};
  designs.vented[3] = VentedDesign{0.064f, 975};
  HeadlessConsole c;
  Drawn(c, designs, ResponsePage::kBassReflex);
  // A figure wider than its mask is printed in full after a "%". The item is then cut at 40 cells,
  // here just after the F that begins its next figure.
  EXPECT_EQ(c.At(21, 1, 40), "█ Simp. S=5.7 Vb=%16000 L Fb=%39000 Hz F");
  EXPECT_EQ(c.At(21, 41, 17), "█ Simp. S=8   Vb=");
  EXPECT_EQ(c.At(22, 1, 40), std::string(40, ' '));  // an absent item
  EXPECT_EQ(c.At(22, 41, 17), "█ Rig.  S=8   Vb=");
  EXPECT_EQ(c.Trimmed(23), "");
  EXPECT_EQ(c.Trimmed(24), kVentedKeys);
  for (int column = 1; column <= 40; ++column) {
    EXPECT_EQ(c.screen.Cell(21, column).color.foreground, console::kLightGreen) << column;
  }
  // The neighbour's first cell keeps its own colour, so the long item did not run into it.
  EXPECT_EQ(c.screen.Cell(21, 41).color.foreground, console::kLightCyan);
}

}  // namespace
}  // namespace kaldorex::cabinet
