// The plots of the curve pages: frequency columns on a logarithmic scale, a
// vertical scale with its labels, curves in half blocks, the marks above the
// plot, limit lines, a legend whose items can be hidden, the page prompts.
// What a page plots is the caller's: the kit draws values, one a column.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/fields.h"
#include "console/layout.h"
#include "console/status_line.h"

namespace kaldorex::console {

class TextScreen;

// The plot: columns 6-80, rows 3-19 in 34 half-rows, the frequencies on
// row 20.
inline constexpr int kPlotFirstColumn = 6;
inline constexpr int kPlotLastColumn = 80;
inline constexpr int kPlotColumns = kPlotLastColumn - kPlotFirstColumn + 1;
inline constexpr int kPlotTopRow = 3;
inline constexpr int kPlotBottomRow = 19;
inline constexpr int kPlotRowCount = kPlotBottomRow - kPlotTopRow + 1;
inline constexpr int kPlotHalfRows = 2 * kPlotRowCount;
inline constexpr int kFrequencyLabelRow = 20;

// `lowest` (Hz) at the first column, 10^decades times it at the last,
// evenly spaced in log frequency between.
struct FrequencyAxis {
  double lowest = 10;
  int decades = 2;
};

// The frequency a plot column stands for.
double ColumnFrequency(const FrequencyAxis& axis, int column);

// One value a plot column, from the first.
using ColumnValues = std::array<double, kPlotColumns>;
ColumnValues SampleColumns(const FrequencyAxis& axis, const std::function<double(double)>& value);
// The highest value of the curves shown, which the scales that follow them
// take; minus infinity with none shown.
double Highest(std::span<const ColumnValues> shown);

// The labelled frequencies: 1, 2 and 5 times the powers of ten inside the
// axis, each at the column of its frequency, where a dotted line runs down
// the plot; its text starts there, or ends there at the last column.
struct FrequencyLabel {
  int column = 0;
  int textColumn = 0;
  std::string text;  // "20", "500", "1k", "20k"
};
std::vector<FrequencyLabel> FrequencyLabels(const FrequencyAxis& axis);

// A vertical scale in tenths of its unit: the value at the middle of the
// first plot row, and how much lower each next row stands; the labels of
// positive values get a "+" with `plusSign`.
struct VerticalScale {
  long firstRowTenths = 0;
  long rowTenths = 0;
  bool plusSign = false;
};

// The value at the middle of a plot row (0 = the first), in tenths.
long RowTenths(const VerticalScale& scale, int plotRow);

// The scales of the curve pages' quantities.
// The response in dB: +6 on the first row, 3 dB a row.
inline constexpr VerticalScale kResponseScale{60, 30, true};
// The vent's air speed in m/s: 2 m/s a row, 0 on the last row.
inline constexpr VerticalScale kVentSpeedScale{20 * (kPlotRowCount - 1), 20};

// The cone excursion in mm, 0 on the last row: the least step of 0.1, 0.2,
// 0.5 ... 50 mm a row that puts Xmax (mm, to the tenth) at half height or
// lower.
VerticalScale ExcursionScale(float Xmax);

// The level in dB, 3 dB a row: the first row at the least multiple of 6 at
// or above the highest level; 120 when there is none.
VerticalScale LevelScale(double highest);

// The impedance modulus in ohms, 0 on the last row: the least step of 1, 2,
// 5, 10, 20 or 50 ohms a row that puts the highest modulus on the first row
// or lower; 50 when none does.
VerticalScale ImpedanceScale(double highest);

// The shortest decimal of a value given in tenths: "1.4", "16", "-6"; with
// `plusSign` positive values get a "+".
std::string TenthsText(long tenths, bool plusSign = false);

// The half-row a value falls in, from the top edge of the first row; a
// half-row holds its upper edge. Above the plot, or not a number: -1; below
// it: kPlotHalfRows. Every half-row between two values so given that lies
// inside the plot is a half-row the curve crosses.
int HalfRow(double value, const VerticalScale& scale);

// The screen row a value falls in, if inside the plot.
std::optional<int> PlotRowOf(double value, const VerticalScale& scale);

// The scale's labels on every other row from the first, the axis, the
// limit lines dotted across the rows the limits fall in, the dotted lines of
// the labelled frequencies, and their labels on row 20.
void DrawPlotGrid(TextScreen& screen, const VerticalScale& scale, const FrequencyAxis& axis,
                  std::span<const double> limits);

// A curve column by column, every half-row between two neighbours filled so
// that a steep curve has no gaps; a value above the plot shows as a mark on
// its first row.
void DrawCurve(TextScreen& screen, const ColumnValues& values, const VerticalScale& scale,
               int color);

// The legend: two items a row from row 21, 40 cells each; a hidden item is
// shown dim, with a light shade instead of its block.
struct LegendEntry {
  int index = 0;          // its place, and the digit that hides it less one
  std::string_view name;  // UTF-8
  int color = kLightGrey;
  bool hidden = false;
};
// The block, the name, then `text`, kept to the item's cells.
void DrawLegendEntry(TextScreen& screen, const LegendEntry& entry, std::string_view text);

// A text centred on its row: from column 1 + floor((80 - length) / 2).
void PrintCentred(TextScreen& screen, const ScreenText& text);

// The key that opens a screen's curve pages, told on row 25 beside its
// footer, past the columns the message line's clearing wipes.
inline constexpr StatusText kCurvesHint{72, kGreen, "4:Courbes"};
static_assert(kCurvesHint.column > kMessageLineWidth);

// The values a page asks: two a row on rows 21-23, 40 columns a field, and
// an entry short enough to stay clear of row 24.
inline constexpr int kPageEntryFirstRow = 21;
inline constexpr int kPageEntryLastRow = 23;
inline constexpr int kPageFieldWidth = 40;
inline constexpr int kPageEntryWidth = 10;
NumericField PageField(int row, int column, std::string_view prompt, std::vector<BoundTest> tests,
                       std::string_view message, std::string_view quantity);

// Blanks whole rows.
void ClearRows(TextScreen& screen, int first, int last);

// Row 25 of a page of `count`: the next-page prompt, or on the last the
// last-page prompt; on entering a page, the pause of a paged screen, before
// the first page's prompt and after the last's.
void ShowPagePrompt(TextScreen& screen, int page, int count, bool entering);

}  // namespace kaldorex::console
