/*
 * Checks the response formulas as plain numbers, without a screen. The box magnitudes are compared
 * with closed forms and with the same transfer function evaluated on complex numbers; the -3 dB
 * search is first given made-up level functions that pin its rule, then real boxes whose answer
 * can be solved exactly. The frequency scale of the plot is checked on its own, from its lowest
 * frequency to the frequency of each labelled column.
 */
#include "cabinet/response_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "console/plot.h"

namespace kaldorex::cabinet {
namespace {

using Complex = std::complex<double>;
using console::ColumnFrequency;

// An infinite QL makes 1 / QL zero, which removes the leak term.
constexpr double kNoLeaks = std::numeric_limits<double>::infinity();

double ClosedByComplex(double f, double Fc, double Qtc) {
  const Complex x(0, f / Fc);
  return std::abs(x * x / (x * x + x / Qtc + 1.0));
}

// The textbook fourth-order alignment: a flat vented box tuned to Fr.
constexpr float kB4Qts = 0.3827f;
constexpr float kB4Alpha = 1.4142f;

// At f = Fr with h = 1 the odd terms cancel and |H| = 1 / (alpha + 1 / (QL Qts)).
TEST(ResponseCurves, FourthOrderAlignmentAtItsTuning) {
  const float Vas = 0.05f;
  const float Vb = static_cast<float>(Vas / static_cast<double>(kB4Alpha));
  // Worked out again from the rounded Vb, because the float division shifts the ratio by more than
  // the 1e-9 allowed below.
  const double alpha = static_cast<double>(Vas) / Vb;
  const struct {
    double QL;
    double shown;  // dB, as the textbook gives it
  } cases[] = {{kNoLeaks, -3.01}, {7, -5.04}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.QL);
    const double level = LevelDb(VentedBoxMagnitude(40, 40, kB4Qts, Vas, Vb, 40, c.QL));
    // Without leaks this is 1 / 1.4142, or -3.01 dB; QL = 7 adds 1 / (7 * 0.3827) = 0.373 to the
    // sum and gives -5.04 dB.
    EXPECT_NEAR(level, 20 * std::log10(1 / (alpha + 1 / (c.QL * kB4Qts))), 1e-9);
    EXPECT_NEAR(level, c.shown, 0.006);
  }
  // Far above the tuning the box passes everything.
  EXPECT_NEAR(LevelDb(VentedBoxMagnitude(4000, 40, kB4Qts, Vas, Vb, 40, 7)), 0, 1e-3);
}

TEST(ResponseCurves, ClosedBox) {
  for (float Qtc : {0.5f, 0.7071f, 1.0f, 1.8f}) {
    for (double ratio : {0.01, 0.5, 1.0, 1.7, 30.0}) {
      // Compared as a ratio because the magnitude is only about 1e-4 at a hundredth of Fc, where
      // an absolute tolerance would say little.
      EXPECT_NEAR(ClosedBoxMagnitude(ratio * 71, 71, Qtc) / ClosedByComplex(ratio * 71, 71, Qtc), 1,
                  1e-12)
          << Qtc << " at " << ratio;
    }
    // The table's "level at Fc".
    EXPECT_NEAR(LevelDb(ClosedBoxMagnitude(71, 71, Qtc)), 20 * std::log10(static_cast<double>(Qtc)),
                1e-9)
        << Qtc;
  }
  EXPECT_NEAR(LevelDb(ClosedBoxMagnitude(71, 71, 0.7071f)), -3.01, 0.005);
}

TEST(ResponseCurves, PlotLowestFrequency) {
  // The start jumps from 10 to 100 at Fr = 400 exactly, with 399 still on the lower scale.
  const struct {
    float Fr;
    double fmin;
  } cases[] = {{10, 10},  {39.9f, 10}, {40, 10},   {41, 10},
               {399, 10}, {400, 100},  {401, 100}, {1000, 100}};
  for (const auto& c : cases) EXPECT_EQ(PlotLowestFrequency(c.Fr), c.fmin) << c.Fr;
}

TEST(ResponseCurves, ColumnFrequencies) {
  const struct {
    int column;
    double times;  // fmin
  } cases[] = {{6, 1},         {43, 10},       {80, 100},     {17, 1.982884},
               {32, 5.043159}, {54, 19.82884}, {69, 50.43159}};
  for (double fmin : {10.0, 100.0}) {
    for (const auto& c : cases) {
      // The span is two decades over 74 columns, so column 17 stands at 10^(11 / 37) = 1.982884
      // times fmin.
      EXPECT_NEAR(ColumnFrequency({fmin, 2}, c.column) / (c.times * fmin), 1, 1e-6)
          << "column " << c.column;
    }
  }
}

TEST(ResponseCurves, MinusThreeDbFrequencyRule) {
  // The answer is the highest frequency whose level is -3 dB or lower, with -3 itself counting as
  // down, and 0 when there is none. The search reaches from 1 Hz, even below fmin, up to 100 times
  // fmin.
  const struct {
    const char* name;
    std::function<double(double)> level;
    double fmin;
    double expected;
  } cases[] = {
      {"a step at 50 Hz", [](double f) { return f < 50 ? -10.0 : 0.0; }, 10, 50},
      {"the highest of two crossings",
       [](double f) { return (f > 20 && f < 30) || f > 200 ? 0.0 : -6.0; }, 10, 200},
      {"down to exactly -3 dB", [](double f) { return f <= 123.4 ? -3.0 : -2.9; }, 10, 123.4},
      {"never down to -3 dB", [](double) { return -2.99; }, 10, 0},
      {"down at the top of the grid", [](double) { return -3.0; }, 100, 10000},
      {"down only at 1 Hz", [](double f) { return f <= 1.0000001 ? -20.0 : 0.0; }, 10, 1},
  };
  for (const auto& c : cases) {
    // The added 1e-7 leaves some tolerance when the expected value is 0.
    EXPECT_NEAR(MinusThreeDbFrequency(c.level, c.fmin), c.expected, 1e-6 * c.expected + 1e-7)
        << c.name;
  }
}

// Closed forms of the exact -3 dB point: v = u² solves
// (1 - G) v² - G a v - G = 0 with G = 10^-0.3 and a = 1 / Qtc² - 2, and a
// flat fourth-order box has |H|² = u⁸ / (1 + u⁸).
TEST(ResponseCurves, MinusThreeDbFrequencyOfRealBoxes) {
  const double G = std::pow(10, -0.3);
  for (float Qtc : {0.5f, 0.7071f, 1.0f, 2.0f}) {
    const double a = 1 / (static_cast<double>(Qtc) * Qtc) - 2;
    // The two roots have a negative product, so the plus sign picks the only positive one. For Qtc
    // = 0.7071, a is nearly 0 and v = 1.0024, giving an F3 of about 71.08.
    const double v = (G * a + std::sqrt(G * G * a * a + 4 * (1 - G) * G)) / (2 * (1 - G));
    const float F3 = MinusThreeDbFrequency(
        [&](double f) { return LevelDb(ClosedBoxMagnitude(f, 71, Qtc)); }, 10);
    EXPECT_NEAR(F3 / (71 * std::sqrt(v)), 1, 1e-7) << Qtc;
  }
  const double Qts = 1 / std::sqrt(2 + std::sqrt(2.0));
  const float Vas = 0.05f;
  const float Vb = static_cast<float>(Vas / std::sqrt(2.0));
  const float F3 = MinusThreeDbFrequency(
      [&](double f) {
        // The closed form has no leak term, so the box must be computed without leaks.
        return LevelDb(VentedBoxMagnitude(f, 40, static_cast<float>(Qts), Vas, Vb, 40, kNoLeaks));
      },
      10);
  EXPECT_NEAR(F3 / (40 * std::pow(G / (1 - G), 0.125)), 1, 1e-6);
}

}  // namespace
}  // namespace kaldorex::cabinet
