#include "cabinet/response_curves.h"

#include <cmath>
#include <numbers>

namespace kaldorex::cabinet {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMinusThreeDb = -3;
constexpr int kGridPointsPerDecade = 1000;
constexpr double kLowestSearched = 1;  // Hz
constexpr double kRelativePrecision = 1e-9;
constexpr double kPlotSpan = 100;  // the plot runs from fmin to 100 × fmin
constexpr double kLowestPlotted = 10;
// The top of the first half-row, and the height of a half-row, in dB.
constexpr double kTopLevel = 7.5;
constexpr double kHalfRowDb = 1.5;

}  // namespace

double VentedBoxMagnitude(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL) {
  const double h = static_cast<double>(Fb) / Fr;
  const double alpha = static_cast<double>(Vas) / Vb;
  const double T0 = 1 / (2 * kPi * std::sqrt(static_cast<double>(Fr) * Fb));
  const double qts = Qts;
  double a1, a2, a3;
  if (std::isinf(QL)) {
    // The limits of the coefficients below as the losses vanish.
    a1 = 1 / (std::sqrt(h) * qts);
    a2 = (alpha + 1 + h * h) / h;
    a3 = std::sqrt(h) / qts;
  } else {
    a1 = (QL + h * qts) / (std::sqrt(h) * QL * qts);
    a2 = (h + (alpha + 1 + h * h) * qts * QL) / (h * QL * qts);
    a3 = (h * QL + qts) / (std::sqrt(h) * QL * qts);
  }
  // x = j u: the even powers are real, the odd ones imaginary.
  const double u = 2 * kPi * f * T0;
  const double u2 = u * u;
  const double u4 = u2 * u2;
  const double real = u4 - a2 * u2 + 1;
  const double imaginary = a3 * u - a1 * u2 * u;
  return u4 / std::hypot(real, imaginary);
}

double ClosedBoxMagnitude(double f, float Fc, float Qtc) {
  const double u = f / Fc;
  const double u2 = u * u;
  return u2 / std::hypot(1 - u2, u / Qtc);
}

double LevelDb(double magnitude) {
  return 20 * std::log10(magnitude);
}

double PlotLowestFrequency(float Fr) {
  const double quarter = static_cast<double>(Fr) / 4;
  double fmin = kLowestPlotted;
  while (fmin * 10 <= quarter) fmin *= 10;
  return fmin;
}

double ColumnFrequency(int column, double fmin) {
  const double span = kLastFrequencyColumn - kFirstFrequencyColumn;
  return fmin * std::pow(kPlotSpan, (column - kFirstFrequencyColumn) / span);
}

int HalfRow(double level) {
  const double n = std::floor((kTopLevel - level) / kHalfRowDb);
  if (n > kLastHalfRow) return kLastHalfRow + 1;
  if (!(n >= kFirstHalfRow)) return kFirstHalfRow - 1;  // above the plot, or not a number
  return static_cast<int>(n);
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
    while (high - low > kRelativePrecision * low) {
      const double middle = (low + high) / 2;
      (level(middle) <= kMinusThreeDb ? low : high) = middle;
    }
    return static_cast<float>(low);
  }
  return 0;
}

}  // namespace kaldorex::cabinet
