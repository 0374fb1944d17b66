/*
 * Converts response magnitudes to decibels, picks the plot's lowest frequency and finds where a
 * response falls to -3 dB, scanning a logarithmic grid downwards and then bisecting between the
 * last two points met.
 */
#include "cabinet/response_curves.h"

#include <cmath>

namespace kaldorex::cabinet {
namespace {

constexpr double kMinusThreeDb = -3;
constexpr int kGridPointsPerDecade = 1000;
constexpr double kLowestSearched = 1;  // Hz
constexpr double kRelativePrecision = 1e-9;
constexpr double kPlotSpan = 100;  // the plot runs from fmin to 100 × fmin
constexpr double kLowestPlotted = 10;

}  // namespace

double LevelDb(double magnitude) {
  return 20 * std::log10(magnitude);
}

double PlotLowestFrequency(float Fr) {
  const double quarter = static_cast<double>(Fr) / 4;
  // For Fr = 500 Hz the quarter is 125, so 10 grows to 100 and stops; for 30 Hz it is 7.5 and 10
  // stays.
  double fmin = kLowestPlotted;
  while (fmin * 10 <= quarter) fmin *= 10;
  return fmin;
}

float MinusThreeDbFrequency(const std::function<double(double)>& level, double fmin) {
  const double top = kPlotSpan * fmin;
  const long points = std::lround(kGridPointsPerDecade * std::log10(top / kLowestSearched));
  double above = 0;  // the grid point met before, still above -3 dB
  for (long k = 0; k <= points; ++k) {
    const double f = top * std::pow(10.0, -static_cast<double>(k) / kGridPointsPerDecade);
    if (level(f) > kMinusThreeDb) {
      above = f;
      continue;
    }
    if (k == 0) return static_cast<float>(f);  // already down at the top of the grid
    double low = f;
    double high = above;
    // low stays at or below -3 dB and high above it, so low is the end to return.
    while (high - low > kRelativePrecision * low) {
      const double middle = (low + high) / 2;
      (level(middle) <= kMinusThreeDb ? low : high) = middle;
    }
    return static_cast<float>(low);
  }
  return 0;
}

}  // namespace kaldorex::cabinet
