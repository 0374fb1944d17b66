// The frequency responses of the cabinet designs, as drawn on the curve
// pages: levels, the -3 dB frequency and the plot's frequency and level
// scales. No screen here.
#pragma once

#include <functional>

namespace kaldorex::cabinet {

// The leakage losses assumed for every vented box drawn.
inline constexpr double kLeakageQ = 7;

// The plot's frequency columns: fmin at the first, 100 × fmin at the last.
inline constexpr int kFirstFrequencyColumn = 6;
inline constexpr int kLastFrequencyColumn = 80;

// The half-rows of the plot, from the top half of its first row.
inline constexpr int kFirstHalfRow = 0;
inline constexpr int kLastHalfRow = 33;

// |H| at f (Hz) of a driver (Fr, Qts, Vas in m³) in a vented box of Vb (m³)
// tuned to Fb, with leakage losses QL; QL may be infinite (no leaks).
double VentedBoxMagnitude(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL);

// |H| at f (Hz) of a closed box of resonance Fc and quality factor Qtc.
double ClosedBoxMagnitude(double f, float Fc, float Qtc);

// 20 log10 of a magnitude.
double LevelDb(double magnitude);

// The plot's lowest frequency: the power of ten at or below Fr / 4, and at
// least 10 Hz.
double PlotLowestFrequency(float Fr);

// The frequency a plot column stands for.
double ColumnFrequency(int column, double fmin);

// The half-row a level (dB) falls in. Levels far outside the plot give
// kFirstHalfRow - 1 or kLastHalfRow + 1, which keeps every half-row between
// two levels that lies inside the plot.
int HalfRow(double level);

// The highest frequency at which the level is -3 dB or below: the first one
// met on a grid of 1000 points a decade from 100 × fmin down to 1 Hz, then
// refined by bisection to a relative 1e-9. 0 when the level stays above
// -3 dB down to 1 Hz.
float MinusThreeDbFrequency(const std::function<double(double)>& level, double fmin);

}  // namespace kaldorex::cabinet
