#include "console/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/colors.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::Compose;
using testing::HeadlessConsole;

// 1 a row, 16 at the middle of the first row: each half-row is 0.5.
constexpr VerticalScale kUnits{160, 10};

ColumnValues Flat(double value) {
  ColumnValues values;
  values.fill(value);
  return values;
}

// The glyphs of one plot column, top to bottom, a blank where nothing is.
std::string ColumnText(const HeadlessConsole& c, int column) {
  std::string text;
  for (int row = kPlotTopRow; row <= kPlotBottomRow; ++row) text += c.At(row, column, 1);
  return text;
}

TEST(PlotColumns, FrequenciesOverTwoAndThreeDecades) {
  const struct {
    FrequencyAxis axis;
    int column;
    double f;
  } cases[] = {
      {{10, 2}, 6, 10},
      {{10, 2}, 43, 100},
      {{10, 2}, 80, 1000},
      {{100, 2}, 80, 1e4},
      {{20, 3}, 6, 20},
      {{20, 3}, 80, 20000},
      // The middle column of three decades: 20 × 1000^(1/2).
      {{20, 3}, 43, 20 * std::sqrt(1000.0)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ColumnFrequency(c.axis, c.column) / c.f, 1, 1e-12)
        << c.axis.lowest << "/" << c.axis.decades << " at " << c.column;
  }
  // Every column is one 74th of the axis's decades above the one before.
  const FrequencyAxis wide{20, 3};
  for (int column = kPlotFirstColumn; column < kPlotLastColumn; ++column) {
    EXPECT_NEAR(std::log10(ColumnFrequency(wide, column + 1) / ColumnFrequency(wide, column)),
                3.0 / 74, 1e-12);
  }
  const ColumnValues sampled = SampleColumns(wide, [](double f) { return f; });
  EXPECT_EQ(sampled.front(), ColumnFrequency(wide, kPlotFirstColumn));
  EXPECT_EQ(sampled.back(), ColumnFrequency(wide, kPlotLastColumn));
}

// Each label at the column nearest its frequency, the last one ending at
// column 80, with a dotted line down the plot at each.
TEST(PlotColumns, FrequencyLabels) {
  const struct {
    FrequencyAxis axis;
    std::string row20;
    std::vector<int> dotted;
  } cases[] = {
      {{10, 2},
       Compose(
           {{6, "10"}, {17, "20"}, {32, "50"}, {43, "100"}, {54, "200"}, {69, "500"}, {79, "1k"}}),
       {6, 17, 32, 43, 54, 69, 80}},
      {{100, 2},
       Compose(
           {{6, "100"}, {17, "200"}, {32, "500"}, {43, "1k"}, {54, "2k"}, {69, "5k"}, {78, "10k"}}),
       {6, 17, 32, 43, 54, 69, 80}},
      {{20, 3},
       Compose({{6, "20"},
                {16, "50"},
                {23, "100"},
                {31, "200"},
                {40, "500"},
                {48, "1k"},
                {55, "2k"},
                {65, "5k"},
                {73, "10k"},
                {78, "20k"}}),
       {6, 16, 23, 31, 40, 48, 55, 65, 73, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row20);
    HeadlessConsole console;
    DrawPlotGrid(console.screen, kUnits, c.axis, {});
    EXPECT_EQ(console.Trimmed(kFrequencyLabelRow), c.row20);
    std::vector<int> dotted;
    for (int column = kPlotFirstColumn; column <= kPlotLastColumn; ++column) {
      if (ColumnText(console, column) == std::string(kPlotRowCount, ' ')) continue;
      EXPECT_EQ(ColumnText(console, column), [] {
        std::string dots;
        for (int k = 0; k < kPlotRowCount; ++k) dots += "·";
        return dots;
      }()) << column;
      dotted.push_back(column);
    }
    EXPECT_EQ(dotted, c.dotted);
    EXPECT_EQ(console.screen.Cell(kFrequencyLabelRow, 6).color.foreground, kDarkGrey);
  }
}

// The labels of every other row, the sign of the response's, and a limit
// dotted on the row it falls in; one outside the plot draws nothing.
TEST(PlotGrid, ScaleLabelsAndLimits) {
  HeadlessConsole c;
  const VerticalScale response{60, 30, true};
  const std::vector<double> limits{0, -3, 40};
  DrawPlotGrid(c.screen, response, {10, 2}, limits);
  EXPECT_EQ(c.Row(3, 1, 5), " +6 ┤");
  EXPECT_EQ(c.Row(4, 1, 5), "    │");
  EXPECT_EQ(c.Row(5, 1, 5), "  0 ┤");
  EXPECT_EQ(c.Row(19, 1, 5), "-42 ┤");
  std::vector<int> dottedRows;
  for (int row = kPlotTopRow; row <= kPlotBottomRow; ++row) {
    if (c.At(row, 7, 1) == "·") dottedRows.push_back(row);
  }
  EXPECT_EQ(dottedRows, (std::vector<int>{5, 6}));  // 0 dB, and -3 dB on the row below
  EXPECT_EQ(c.screen.Cell(5, 7).color.foreground, kDarkGrey);
  EXPECT_EQ(PlotRowOf(-3, response), 6);
  EXPECT_EQ(PlotRowOf(40, response), std::nullopt);
}

// A value in the upper or lower half of a row, at the plot's top and
// bottom.
TEST(PlotCurve, HalfBlocks) {
  const struct {
    double value;
    int row;
    std::string glyph;
  } cases[] = {
      {16.4, 3, "▀"}, {16.0, 3, "▄"}, {0.1, 19, "▀"}, {-0.4, 19, "▄"}, {-0.6, 0, ""},
  };
  for (const auto& c : cases) {
    HeadlessConsole console;
    DrawCurve(console.screen, Flat(c.value), kUnits, kYellow);
    std::string column(kPlotRowCount, ' ');
    if (c.row)
      column = std::string(c.row - kPlotTopRow, ' ') + c.glyph +
               std::string(kPlotBottomRow - c.row, ' ');
    EXPECT_EQ(ColumnText(console, 6), column) << c.value;
    EXPECT_EQ(ColumnText(console, 80), column) << c.value;
    if (c.row) {
      EXPECT_EQ(console.screen.Cell(c.row, 6).color.foreground, kYellow);
    }
  }
}

// A steep step fills every half-row between neighbours, in the column that
// reaches the new value, down or up; a flat run fills nothing.
TEST(PlotCurve, GapsFilled) {
  HeadlessConsole c;
  ColumnValues values = Flat(12.4);  // upper half of row 7
  values[0] = 16.4;                  // upper half of row 3
  values[3] = 16.4;
  DrawCurve(c.screen, values, kUnits, kWhite);
  const std::string rest(12, ' ');
  EXPECT_EQ(ColumnText(c, 6), "▀    " + rest);
  EXPECT_EQ(ColumnText(c, 7), "▄███▀" + rest);
  EXPECT_EQ(ColumnText(c, 8), "    ▀" + rest);
  EXPECT_EQ(ColumnText(c, 9), "████ " + rest);
  EXPECT_EQ(ColumnText(c, 10), "▄███▀" + rest);
}

// A value above the plot marks the first row, in the curve's colour; the
// curve fills to the top as it leaves and comes back; not a number marks nothing.
TEST(PlotCurve, ClippingMark) {
  HeadlessConsole c;
  ColumnValues values = Flat(-100);
  values[0] = 1e9;
  values[1] = 14.4;  // upper half of row 5
  values[2] = 1e9;
  values[3] = std::numeric_limits<double>::quiet_NaN();
  values[4] = std::numeric_limits<double>::infinity();
  DrawCurve(c.screen, values, kUnits, kLightBlue);
  const std::string rest(14, ' ');
  EXPECT_EQ(ColumnText(c, 6), "▲  " + rest);
  EXPECT_EQ(ColumnText(c, 7), "██▀" + rest);
  EXPECT_EQ(ColumnText(c, 8), "▲█ " + rest);  // leaving by the top
  EXPECT_EQ(ColumnText(c, 9), "   " + rest);
  EXPECT_EQ(ColumnText(c, 10), "▲  " + rest);
  EXPECT_EQ(c.screen.Cell(3, 6).color.foreground, kLightBlue);
}

// The response's half-rows, 1.5 dB each from +7.5 dB; what is not a number
// falls above the plot, so that nothing is drawn of it.
TEST(PlotScales, ResponseHalfRows) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double level;
    int halfRow;
  } cases[] = {
      {7.5, 0},    {6.01, 0},  {6, 1},     {4.6, 1},  {4.5, 2},     {0, 5},
      {-3, 7},     {-3.01, 7}, {-4.5, 8},  {-42, 33}, {-43.49, 33}, {7.51, -1},
      {-43.5, 34}, {1e9, -1},  {-1e9, 34}, {inf, -1}, {-inf, 34},   {std::nan(""), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(HalfRow(c.level, kResponseScale), c.halfRow) << c.level;
}

// The excursion scale from Xmax as row 2 shows it, to the tenth: the least
// step that puts Xmax at eight rows or fewer above zero.
TEST(PlotScales, ExcursionAndLevel) {
  const struct {
    float Xmax;
    long step;  // tenths of a mm a row
  } excursions[] = {{0.1f, 1}, {0.8f, 1},  {0.84f, 1},  {0.85f, 2},   {1.6f, 2}, {1.7f, 5},
                    {4, 5},    {4.04f, 5}, {4.05f, 10}, {5, 10},      {8, 10},   {8.1f, 20},
                    {16, 20},  {20, 50},   {40, 50},    {40.1f, 100}, {50, 100}};
  for (const auto& c : excursions) {
    const VerticalScale scale = ExcursionScale(c.Xmax);
    EXPECT_EQ(scale.rowTenths, c.step) << c.Xmax;
    EXPECT_EQ(RowTenths(scale, 16), 0) << c.Xmax;  // zero on the last row
  }
  const struct {
    double highest;
    long top;  // tenths of a dB
  } levels[] = {{110.5, 1140},       {114, 1140},
                {114.01, 1200},      {-3, 0},
                {-6.5, -60},         {-std::numeric_limits<double>::infinity(), 1200},
                {std::nan(""), 1200}};
  for (const auto& c : levels) {
    EXPECT_EQ(LevelScale(c.highest).firstRowTenths, c.top) << c.highest;
    EXPECT_EQ(LevelScale(c.highest).rowTenths, 30) << c.highest;
  }
  EXPECT_EQ(RowTenths(kVentSpeedScale, 0), 320);
  EXPECT_EQ(RowTenths(kVentSpeedScale, 16), 0);
}

// The impedance scale: the least of 1, 2, 5, 10, 20 and 50 ohm a row that
// puts the highest modulus at 16 rows above zero or lower; 50 past 800.
TEST(PlotScales, ImpedanceSteps) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double highest;
    long step;  // ohms a row
  } cases[] = {{-inf, 1},    {0, 1},         {16, 1},       {16.0001, 2},   {32, 2},
               {32.0001, 5}, {80, 5},        {80.0001, 10}, {160, 10},      {160.0001, 20},
               {320, 20},    {320.0001, 50}, {800, 50},     {800.0001, 50}, {1e9, 50}};
  for (const auto& c : cases) {
    const VerticalScale scale = ImpedanceScale(c.highest);
    EXPECT_EQ(scale.rowTenths, 10 * c.step) << c.highest;
    EXPECT_EQ(RowTenths(scale, 0), 160 * c.step) << c.highest;
    EXPECT_EQ(RowTenths(scale, 16), 0) << c.highest;
  }
}

TEST(PlotScales, Labels) {
  const struct {
    long tenths;
    bool plusSign;
    const char* text;
  } cases[] = {{14, false, "1.4"}, {10, false, "1"},     {0, false, "0"},    {5, false, "0.5"},
               {160, false, "16"}, {1080, false, "108"}, {-60, false, "-6"}, {-15, false, "-1.5"},
               {60, true, "+6"},   {0, true, "0"},       {-420, true, "-42"}};
  for (const auto& c : cases) EXPECT_EQ(TenthsText(c.tenths, c.plusSign), c.text) << c.tenths;
  // The labels of the example's excursion page, 1 mm a row.
  const VerticalScale mm = ExcursionScale(5);
  EXPECT_EQ(TenthsText(RowTenths(mm, 0)), "16");
  EXPECT_EQ(TenthsText(RowTenths(ExcursionScale(0.8f), 2)), "1.4");
}

// A value falls in half-row floor((top - y) / step), top the top edge of the
// first row: for 1 mm a row, 16.5 mm; each half-row 0.5 mm.
TEST(PlotScales, HalfRowsOfEveryScale) {
  const struct {
    VerticalScale scale;
    double value;
    int halfRow;
  } cases[] = {
      {ExcursionScale(5), 16.5, 0}, {ExcursionScale(5), 16.51, -1}, {ExcursionScale(5), 5, 23},
      {ExcursionScale(5), 0, 33},   {ExcursionScale(5), -0.5, 34},  {kVentSpeedScale, 17, 16},
      {kVentSpeedScale, 33, 0},     {kVentSpeedScale, 16.99, 16},   {LevelScale(110), 115.5, 0},
      {LevelScale(110), 114, 1},    {kResponseScale, 7.5, 0},       {kResponseScale, -3, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HalfRow(c.value, c.scale), c.halfRow)
        << c.value << " on " << c.scale.firstRowTenths << "/" << c.scale.rowTenths;
  }
}

// Half a row of a step of an odd number of tenths falls between two tenths:
// at 0.5 a row (the excursion scale of a 4 mm Xmax) the plot's top edge is
// 8.25, inside; 8.26 is above.
TEST(PlotCurve, HalfRowEdgesOnOddTenthSteps) {
  const VerticalScale halfUnits{80, 5};
  const struct {
    double value;
    int halfRow;
  } cases[] = {
      {8.26, -1}, {8.25, 0},  {8.01, 0}, {8.0, 1},    {7.76, 1},
      {7.75, 2},  {0.25, 32}, {0.0, 33}, {-0.24, 33}, {-0.25, kPlotHalfRows},
  };
  for (const auto& c : cases) EXPECT_EQ(HalfRow(c.value, halfUnits), c.halfRow) << c.value;

  HeadlessConsole c;
  ColumnValues values = Flat(8.25);
  values[10] = 8.26;
  DrawCurve(c.screen, values, halfUnits, kYellow);
  std::string row3;
  for (int k = 0; k < kPlotColumns; ++k) row3 += k == 10 ? "▲" : "▀";
  EXPECT_EQ(c.Row(3, kPlotFirstColumn, kPlotLastColumn), row3);
}

// Two items a row; a hidden one dim, shaded instead of its block; an item
// too long for its 40 cells is cut there and leaves its neighbour alone.
TEST(PlotLegend, HiddenItemsAndWidth) {
  HeadlessConsole c;
  DrawLegendEntry(c.screen, {1, "Second", kYellow, false}, "b");
  DrawLegendEntry(c.screen, {0, "First", kLightGreen, false}, std::string(60, 'x'));
  DrawLegendEntry(c.screen, {3, "Fourth", kWhite, true}, "F3= 41Hz");
  EXPECT_EQ(c.Trimmed(21), "█ First " + std::string(32, 'x') + "█ Second b");
  EXPECT_EQ(c.Trimmed(22), Compose({{41, "░ Fourth F3= 41Hz"}}));
  EXPECT_EQ(c.screen.Cell(21, 1).color.foreground, kLightGreen);
  EXPECT_EQ(c.screen.Cell(21, 41).color.foreground, kYellow);
  for (int column = 41; column <= 57; ++column)
    EXPECT_EQ(c.screen.Cell(22, column).color.foreground, kDarkGrey) << column;
}

}  // namespace
}  // namespace kaldorex::console
