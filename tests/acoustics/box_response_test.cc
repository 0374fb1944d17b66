#include "acoustics/box_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace kaldorex::acoustics {
namespace {

constexpr double kNoLeaks = std::numeric_limits<double>::infinity();

// The vented box's transfer function term by term, as the textbook writes
// it, with the leakage terms expanded.
Complex VentedByTextbook(double f, double Fr, double Qts, double Vas, double Vb, double Fb,
                         double QL) {
  const double h = Fb / Fr;
  const double alpha = Vas / Vb;
  const double T0 = 1 / (2 * std::numbers::pi * std::sqrt(Fr * Fb));
  const Complex x(0, 2 * std::numbers::pi * f * T0);
  const double a1 = 1 / (std::sqrt(h) * Qts) + std::sqrt(h) / QL;
  const double a2 = (alpha + 1 + h * h) / h + 1 / (QL * Qts);
  const double a3 = std::sqrt(h) / Qts + 1 / (std::sqrt(h) * QL);
  return std::pow(x, 4) / (std::pow(x, 4) + a1 * std::pow(x, 3) + a2 * x * x + a3 * x + 1.0);
}

// The phase matters to whoever adds the response to another driver's: the
// complex values, not only their moduli, and the moduli the plots draw are
// theirs to the last bit.
TEST(BoxResponse, VentedTransferIsTheTextbooks) {
  const struct {
    float Fr, Qts, Vas, Vb, Fb;
  } boxes[] = {
      {40, 0.4f, 0.05f, 0.0456f, 39},    // the worked example, simplified S = 5.7
      {40, 0.4f, 0.05f, 0.064f, 37.2f},  // rigorous S = 8
      {30, 0.363636f, 0.06f, 0.06f, 30},   {10, 2, 0.00005f, 0.0018f, 9.75f},
      {1000, 0.01f, 0.5f, 0.0004f, 39000},
  };
  for (const auto& b : boxes) {
    for (double QL : {7.0, 20.0, kNoLeaks}) {
      for (double ratio : {0.05, 0.3, 0.7, 1.0, 1.3, 2.5, 10.0, 80.0, 300.0}) {
        const double f = ratio * b.Fr;
        SCOPED_TRACE(::testing::Message() << "Fr " << b.Fr << " QL " << QL << " f " << f);
        const Complex expected = VentedByTextbook(f, b.Fr, b.Qts, b.Vas, b.Vb, b.Fb, QL);
        const Complex G = VentedBoxTransfer(f, b.Fr, b.Qts, b.Vas, b.Vb, b.Fb, QL);
        EXPECT_NEAR(std::abs(G - expected) / std::abs(expected), 0, 1e-9);
        EXPECT_DOUBLE_EQ(std::abs(G), VentedBoxMagnitude(f, b.Fr, b.Qts, b.Vas, b.Vb, b.Fb, QL));
      }
    }
  }
}

TEST(BoxResponse, ClosedTransferIsTheTextbooks) {
  for (float Qtc : {0.5f, 0.7071f, 1.8f}) {
    for (double f : {1.0, 20.0, 50.0, 51.0, 200.0, 5000.0}) {
      const Complex y(0, f / 50);
      const Complex expected = y * y / (y * y + y / static_cast<double>(Qtc) + 1.0);
      const Complex G = ClosedBoxTransfer(f, 50, Qtc);
      EXPECT_NEAR(std::abs(G - expected) / std::abs(expected), 0, 1e-12) << Qtc << " " << f;
      EXPECT_DOUBLE_EQ(std::abs(G), ClosedBoxMagnitude(f, 50, Qtc));
    }
    // At its resonance the closed box leads by a quarter turn, |G| = Qtc.
    const Complex atFc = ClosedBoxTransfer(50, 50, Qtc);
    EXPECT_NEAR(std::arg(atFc), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(std::abs(atFc), Qtc, 1e-6);
  }
}

}  // namespace
}  // namespace kaldorex::acoustics
