// The frequency responses of the cabinet designs as the curve pages draw
// them: levels, the -3 dB frequency and the plot's frequency and vertical
// scales. The responses themselves are the acoustic model's. No screen here.
#pragma once

#include <functional>
#include <string>

#include "acoustics/box_response.h"

namespace kaldorex::cabinet {

using acoustics::ClosedBoxMagnitude;
using acoustics::kLeakageQ;
using acoustics::VentedBoxMagnitude;

// The plot's frequency columns: fmin at the first, 100 × fmin at the last.
inline constexpr int kFirstFrequencyColumn = 6;
inline constexpr int kLastFrequencyColumn = 80;

// The half-rows of the plot, from the top half of its first row.
inline constexpr int kFirstHalfRow = 0;
inline constexpr int kLastHalfRow = 33;

// 20 log10 of a magnitude.
double LevelDb(double magnitude);

// The plot's lowest frequency: the power of ten at or below Fr / 4, and at
// least 10 Hz.
double PlotLowestFrequency(float Fr);

// The frequency a plot column stands for.
double ColumnFrequency(int column, double fmin);

// A vertical scale in tenths of its unit: the value at the middle of the
// plot's first row, and how much lower each next row stands.
struct PlotScale {
  long firstRowTenths = 0;
  long rowTenths = 0;
};
inline constexpr int kPlotRows = (kLastHalfRow - kFirstHalfRow + 1) / 2;

// The response in dB: +6 on the first row, 3 dB a row.
inline constexpr PlotScale kResponseScale{60, 30};
// The vent's air speed in m/s: 2 m/s a row, 0 on the last row.
inline constexpr PlotScale kVentSpeedScale{20 * (kPlotRows - 1), 20};

// The cone excursion in mm, 0 on the last row: the least step of 0.1, 0.2,
// 0.5 ... 50 mm a row that puts Xmax (mm, to the tenth) at half height or
// lower.
PlotScale ExcursionScale(float Xmax);

// The level in dB, 3 dB a row: the first row at the least multiple of 6 at
// or above the highest level; 120 when there is none.
PlotScale LevelScale(double highest);

// The value at the middle of a plot row (0 = the first), in tenths.
long RowTenths(const PlotScale& scale, int plotRow);

// The shortest decimal of a value given in tenths: "1.4", "16", "-6"; with
// `plusSign` positive values get a "+".
std::string TenthsText(long tenths, bool plusSign = false);

// A frequency label of the plot, in whole hertz, and from 1000 Hz on in
// whole kilohertz: "20", "1k", "10k".
std::string FrequencyText(double f);

// The half-row a value falls in, counted from the top edge of the first row
// in steps of half a row. Values far outside the plot give kFirstHalfRow - 1
// or kLastHalfRow + 1, which keeps every half-row between two values that
// lies inside the plot.
int HalfRow(double value, const PlotScale& scale);
// The same for a level (dB) of the response.
int HalfRow(double level);

// The highest frequency at which the level is -3 dB or below: the first one
// met on a grid of 1000 points a decade from 100 × fmin down to 1 Hz, then
// refined by bisection to a relative 1e-9. 0 when the level stays above
// -3 dB down to 1 Hz.
float MinusThreeDbFrequency(const std::function<double(double)>& level, double fmin);

}  // namespace kaldorex::cabinet
