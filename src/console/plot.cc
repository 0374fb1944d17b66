/*
 * Draws curves over a logarithmic frequency axis in text cells, with their scales, grid and
 * legend, and holds helpers for the pages around them. A curve is sampled once per column by
 * SampleColumns; a scale function picks a vertical scale, and HalfRow turns each value into one of
 * two halves of a row. Scales are kept in whole tenths so that row labels come out exact.
 * DrawPlotGrid has to run before DrawCurve, which overwrites the grid only where the curve passes.
 */
#include "console/plot.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/status_line.h"
#include "console/text_screen.h"

namespace kaldorex::console {
namespace {

constexpr int kLabelWidth = 3;
constexpr int kAxisColumn = 5;
constexpr std::string_view kLabelledTick = "┤";
constexpr std::string_view kAxis = "│";
constexpr std::string_view kDot = "·";
constexpr int kGridColor = kDarkGrey;

// Each cell holds two points, one above the other, which doubles the vertical resolution of a
// curve.
constexpr std::string_view kUpperHalf = "▀";
constexpr std::string_view kLowerHalf = "▄";
constexpr std::string_view kFullBlock = "█";
constexpr std::string_view kHiddenBlock = "░";
constexpr std::string_view kAbove = "▲";

constexpr int kLegendRow = 21;
constexpr std::array kLegendColumns{1, 41};
// The second legend column starts at 41, so 40 cells end exactly at the screen's last column, 80.
constexpr std::size_t kLegendWidth = 40;
constexpr int kHiddenColor = kDarkGrey;

constexpr std::array kLabelMantissas{1, 2, 5};
// A label's frequency may stand this little outside the axis and still be
// labelled: the axis's ends are products of rounded values.
constexpr double kLabelTolerance = 1e-9;

// The excursion steps (tenths of a mm a row), and how high Xmax may stand:
// at most this many rows above zero.
constexpr std::array<long, 9> kExcursionSteps{1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr long kXmaxRows = 8;
// The top of a level scale is a multiple of 6 and a row is worth 3. As every second row is
// labelled, the labels are multiples of 6 too.
constexpr long kLevelRoundingTenths = 60;
constexpr long kLevelRowTenths = 30;
constexpr long kNoLevelTenths = 1200;
constexpr std::array<long, 6> kImpedanceSteps{1, 2, 5, 10, 20, 50};  // ohms a row
// The first row is set this many steps up, which puts plot row kPlotRowCount - 1 at zero.
constexpr long kRowsAboveZero = kPlotRowCount - 1;

// 10^decades, exactly.
double Span(int decades) {
  double span = 1;
  for (int k = 0; k < decades; ++k) span *= 10;
  return span;
}

void PrintCellAt(TextScreen& screen, int row, int column, std::string_view glyph) {
  screen.MoveCursor(row, column);
  screen.PrintText(glyph);
}

// A label in whole hertz, and from 1000 Hz on in whole kilohertz.
std::string FrequencyText(double f) {
  // The division drops any remainder, but labels from 1000 Hz on are 1, 2 or 5 times a power of
  // ten and have none.
  const long hertz = std::lround(f);
  return hertz >= 1000 ? std::to_string(hertz / 1000) + "k" : std::to_string(hertz);
}

}  // namespace

// Equal steps in column multiply the frequency by equal factors: on three decades from 20 Hz, the
// middle of the axis is 20 * sqrt(1000), about 632 Hz, not the arithmetic mean.
double ColumnFrequency(const FrequencyAxis& axis, int column) {
  const double columns = kPlotLastColumn - kPlotFirstColumn;
  return axis.lowest * std::pow(Span(axis.decades), (column - kPlotFirstColumn) / columns);
}

// Entry k belongs to column kPlotFirstColumn + k, the same pairing DrawCurve uses.
ColumnValues SampleColumns(const FrequencyAxis& axis, const std::function<double(double)>& value) {
  ColumnValues values{};
  for (int k = 0; k < kPlotColumns; ++k)
    values[k] = value(ColumnFrequency(axis, kPlotFirstColumn + k));
  return values;
}

double Highest(std::span<const ColumnValues> shown) {
  double highest = -std::numeric_limits<double>::infinity();
  for (const ColumnValues& values : shown) {
    // The argument order matters: std::max keeps its first argument when the second is not a
    // number, so such values are skipped. With no usable value the result stays minus infinity.
    for (double v : values) highest = std::max(highest, v);
  }
  return highest;
}

std::vector<FrequencyLabel> FrequencyLabels(const FrequencyAxis& axis) {
  const double lowest = axis.lowest * (1 - kLabelTolerance);
  const double highest = axis.lowest * Span(axis.decades) * (1 + kLabelTolerance);
  std::vector<FrequencyLabel> labels;
  // Powers of ten from the one at or below the lowest frequency.
  for (double power = std::pow(10.0, std::floor(std::log10(lowest))); power <= highest;
       power *= 10) {
    for (int mantissa : kLabelMantissas) {
      const double f = mantissa * power;
      // The loop starts at a power of ten that may lie below the axis. From 20 Hz over three
      // decades it starts at 10, skips that, and labels 20, 50, 100 and so on up to 20k.
      if (f < lowest || f > highest) continue;
      // The inverse of ColumnFrequency, as a share of the axis from 0 to 1: 200 Hz on an axis of
      // three decades from 20 Hz lies at one third.
      const double place = std::log10(f / axis.lowest) / axis.decades;
      const int column =
          kPlotFirstColumn +
          static_cast<int>(std::lround(place * (kPlotLastColumn - kPlotFirstColumn)));
      std::string text = FrequencyText(f);
      // On the last column the text ends at its tick instead of starting there, so it does not run
      // past the plot.
      const int textColumn =
          column == kPlotLastColumn ? kPlotLastColumn - static_cast<int>(text.size()) + 1 : column;
      labels.push_back({column, textColumn, std::move(text)});
    }
  }
  return labels;
}

long RowTenths(const VerticalScale& scale, int plotRow) {
  return scale.firstRowTenths - scale.rowTenths * plotRow;
}

// Takes the finest step that keeps Xmax within kXmaxRows rows of zero. An Xmax of 6.5 mm is 65
// tenths: steps of 5 reach only 40, steps of 10 reach 80, so a row is worth 1 mm. Beyond 400 mm
// the largest step stays.
VerticalScale ExcursionScale(float Xmax) {
  const long xmaxTenths = std::lround(static_cast<double>(Xmax) * 10);
  long step = kExcursionSteps.back();
  for (long s : kExcursionSteps) {
    if (kXmaxRows * s >= xmaxTenths) {
      step = s;
      break;
    }
  }
  return {step * kRowsAboveZero, step};
}

VerticalScale LevelScale(double highest) {
  // Highest gives minus infinity when nothing was plotted, and that cannot be converted to a whole
  // number below.
  if (!std::isfinite(highest)) return {kNoLevelTenths, kLevelRowTenths};
  // Rounds up, so the first row stands at or above the highest value: 85 gives 15 sixes, a top of
  // 90.
  const double sixes = std::ceil(highest / 6);
  return {static_cast<long>(sixes) * kLevelRoundingTenths, kLevelRowTenths};
}

// Takes the finest step whose first row reaches the highest value. The steps are whole ohms, hence
// the factor 10 into tenths. A peak beyond the largest step leaves the plot, and DrawCurve marks
// it with an arrow.
VerticalScale ImpedanceScale(double highest) {
  long step = kImpedanceSteps.back();
  for (long s : kImpedanceSteps) {
    if (static_cast<double>(s * kRowsAboveZero) >= highest) {
      step = s;
      break;
    }
  }
  return {10 * step * kRowsAboveZero, 10 * step};
}

std::string TenthsText(long tenths, bool plusSign) {
  // The sign is handled apart because whole division would lose it: -5 tenths divided by 10 is 0,
  // yet the text must be "-0.5".
  const long magnitude = std::labs(tenths);
  const char* sign = tenths < 0 ? "-" : (tenths > 0 && plusSign ? "+" : "");
  char text[32];
  if (magnitude % 10 == 0) {
    std::snprintf(text, sizeof text, "%s%ld", sign, magnitude / 10);
  } else {
    std::snprintf(text, sizeof text, "%s%ld.%ld", sign, magnitude / 10, magnitude % 10);
  }
  return text;
}

// Counts half rows down from the plot's upper edge, half a row above the first row's value. With a
// top of 90 and 3 a row the edge is 91.5 and a half row 1.5: 91 gives 0, 90 gives 1, 87 gives 3.
// Values off the plot give -1 above and kPlotHalfRows below.
int HalfRow(double value, const VerticalScale& scale) {
  // Half a row of an odd number of tenths is no whole tenth: in double.
  const double top = (scale.firstRowTenths + scale.rowTenths / 2.0) / 10;
  const double step = scale.rowTenths / 20.0;
  const double n = std::floor((top - value) / step);
  // Both limits are tested before the conversion to int, since an infinite value has no int.
  if (n >= kPlotHalfRows) return kPlotHalfRows;
  if (!(n >= 0)) return -1;  // above the plot, or not a number
  return static_cast<int>(n);
}

std::optional<int> PlotRowOf(double value, const VerticalScale& scale) {
  const int n = HalfRow(value, scale);
  if (n < 0 || n >= kPlotHalfRows) return std::nullopt;
  return kPlotTopRow + n / 2;
}

void DrawPlotGrid(TextScreen& screen, const VerticalScale& scale, const FrequencyAxis& axis,
                  std::span<const double> limits) {
  for (int row = kPlotTopRow; row <= kPlotBottomRow; ++row) {
    if ((row - kPlotTopRow) % 2 == 0) {
      std::string label = TenthsText(RowTenths(scale, row - kPlotTopRow), scale.plusSign);
      if (label.size() < kLabelWidth) label.insert(0, kLabelWidth - label.size(), ' ');
      PrintCellAt(screen, row, 1, label);
      PrintCellAt(screen, row, kAxisColumn, kLabelledTick);
    } else {
      PrintCellAt(screen, row, kAxisColumn, kAxis);
    }
  }
  const std::vector<FrequencyLabel> labels = FrequencyLabels(axis);
  screen.SetColor(kGridColor);
  for (double limit : limits) {
    const std::optional<int> row = PlotRowOf(limit, scale);
    // A limit outside the scale is left out, not moved to the edge.
    if (!row) continue;
    for (int column = kPlotFirstColumn; column <= kPlotLastColumn; ++column)
      PrintCellAt(screen, *row, column, kDot);
  }
  for (int row = kPlotTopRow; row <= kPlotBottomRow; ++row) {
    for (const FrequencyLabel& label : labels) PrintCellAt(screen, row, label.column, kDot);
  }
  for (const FrequencyLabel& label : labels)
    PrintCellAt(screen, kFrequencyLabelRow, label.textColumn, label.text);
  screen.SetColor(kLightGrey);
}

void DrawCurve(TextScreen& screen, const ColumnValues& values, const VerticalScale& scale,
               int color) {
  screen.SetColor(color);
  int previous = 0;
  for (int k = 0; k < kPlotColumns; ++k) {
    const int column = kPlotFirstColumn + k;
    const double y = values[k];
    const int n = HalfRow(y, scale);
    // Holds the halves of this curve in this column only. Where two curves share a cell, the one
    // drawn last replaces the whole glyph.
    std::bitset<kPlotHalfRows> drawn;
    auto mark = [&](int halfRow) {
      if (halfRow >= 0 && halfRow < kPlotHalfRows) drawn.set(halfRow);
    };
    mark(n);
    if (k > 0) {
      // Fills the gap to the previous column so that steep stretches stay connected: from 4 to 9
      // it adds 5 to 8. Neighbouring half rows need nothing. Ends off the plot are already limited
      // to one step outside it, so the line runs to the edge.
      for (int between = std::min(previous, n) + 1; between < std::max(previous, n); ++between)
        mark(between);
    }
    previous = n;
    // HalfRow gives -1 for a value that is not a number as well, and that must not show the arrow.
    const bool above = n < 0 && !std::isnan(y);
    for (int row = kPlotTopRow; row <= kPlotBottomRow; ++row) {
      if (row == kPlotTopRow && above) {
        PrintCellAt(screen, row, column, kAbove);
        continue;
      }
      const int upper = 2 * (row - kPlotTopRow);
      const bool top = drawn.test(upper);
      const bool bottom = drawn.test(upper + 1);
      // Skipping empty cells is what lets the grid show through.
      if (!top && !bottom) continue;
      PrintCellAt(screen, row, column,
                  top && bottom ? kFullBlock : (top ? kUpperHalf : kLowerHalf));
    }
  }
  screen.SetColor(kLightGrey);
}

void DrawLegendEntry(TextScreen& screen, const LegendEntry& entry, std::string_view text) {
  const std::string item = std::string(entry.hidden ? kHiddenBlock : kFullBlock) + " " +
                           std::string(entry.name) + " " + std::string(text);
  // Kept to its cells, so that a figure too wide for its mask cannot run
  // into the next item or the next row.
  std::string cells = ToCp437(item);
  // Cut after the conversion to code page 437, where one byte is one cell; cutting UTF-8 could
  // split a character.
  if (cells.size() > kLegendWidth) cells.resize(kLegendWidth);
  // Entries fill the legend in pairs, left then right: index 3 goes to row 22, column 41.
  screen.MoveCursor(kLegendRow + entry.index / 2, kLegendColumns[entry.index % 2]);
  screen.SetColor(entry.hidden ? kHiddenColor : entry.color);
  screen.PrintCp437(cells);
  screen.SetColor(kLightGrey);
}

void PrintCentred(TextScreen& screen, const ScreenText& text) {
  // Counts characters, not bytes, or accented texts would shift left. An odd blank falls on the
  // right: 21 characters start at column 30.
  const int length = Utf8Length(text.text);
  PrintAt(screen, {text.row, 1 + (kColumns - length) / 2, text.color, text.text});
}

// Prompt and message are copied into the field, but `quantity` stays a view, so its text must
// outlive the field.
NumericField PageField(int row, int column, std::string_view prompt, std::vector<BoundTest> tests,
                       std::string_view message, std::string_view quantity) {
  return {.row = row,
          .promptColumn = column,
          .prompt = std::string(prompt),
          .tests = std::move(tests),
          .message = std::string(message),
          .blankColumn = column,
          .blanks = kPageFieldWidth,
          .maxLength = kPageEntryWidth,
          .quantity = quantity};
}

void ClearRows(TextScreen& screen, int first, int last) {
  for (int row = first; row <= last; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(kColumns, ' '));
  }
}

void ShowPagePrompt(TextScreen& screen, int page, int count, bool entering) {
  if (page < count) {
    // While entering, the short pause comes before the prompt and the page stands for a moment
    // without it. On the last page the prompt comes first and the longer pause follows. A mere
    // redraw does not wait.
    if (entering) screen.Pause(0.1);
    ShowStatusText(screen, kNextPagePrompt);
  } else {
    ShowStatusText(screen, kLastPagePrompt);
    if (entering) screen.Pause(0.5);
  }
}

}  // namespace kaldorex::console
