// The frequency responses of the cabinet designs as the curve pages draw
// them: levels, the -3 dB frequency and the plot's frequency and vertical
// scales. The responses themselves are the acoustic model's. No screen here.
#pragma once

#include <functional>

#include "acoustics/box_response.h"

namespace kaldorex::cabinet {

using acoustics::ClosedBoxMagnitude;
using acoustics::kLeakageQ;
using acoustics::VentedBoxMagnitude;

// 20 log10 of a magnitude.
double LevelDb(double magnitude);

// The plot's lowest frequency: the power of ten at or below Fr / 4, and at
// least 10 Hz.
double PlotLowestFrequency(float Fr);

// A vertical scale in tenths of its unit: the value at the middle of the
// plot's first row, and how much lower each next row stands. The plot kit
// draws it.
struct PlotScale {
  long firstRowTenths = 0;
  long rowTenths = 0;
};
inline constexpr int kPlotRows = 17;  // screen rows 3-19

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

// The impedance modulus in ohms, 0 on the last row: the least step of 1, 2,
// 5, 10, 20 or 50 ohms a row that puts the highest modulus on the first row
// or lower; 50 when none does.
PlotScale ImpedanceScale(double highest);

// The highest frequency at which the level is -3 dB or below: the first one
// met on a grid of 1000 points a decade from 100 × fmin down to 1 Hz, then
// refined by bisection to a relative 1e-9. 0 when the level stays above
// -3 dB down to 1 Hz.
float MinusThreeDbFrequency(const std::function<double(double)>& level, double fmin);

}  // namespace kaldorex::cabinet
