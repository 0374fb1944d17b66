/*
 * Computes the frequency response, membrane excursion and vent air speed of closed and vented
 * boxes from second- and fourth-order high-pass polynomials. The vented functions first turn the
 * driver and box values into normalised coefficients, then evaluate the shared denominator at the
 * wanted frequency. The closed ones share a smaller helper in the same way. Nothing is kept
 * between calls, so the coefficients are rebuilt for each frequency.
 */
#include "acoustics/box_response.h"

#include <cmath>

#include "acoustics/air.h"

namespace kaldorex::acoustics {
namespace {

// The closed box's denominator y² + y/Qtc + 1 at y = j f/Fc, and u = f/Fc.
struct ClosedTerms {
  double u2;
  Complex D;
};

ClosedTerms Closed(double f, float Fc, float Qtc) {
  const double u = f / Fc;
  const double u2 = u * u;
  return {u2, Complex(1 - u2, u / Qtc)};
}

// ωT0: x = j u.
double VentedU(const VentedAlignment& a, double f) {
  // This equals f / sqrt(Fr·Fb): with Fr = 50 and Fb = 32, u is 1 at 40 Hz.
  return 2 * kModelPi * f * a.T0;
}

}  // namespace

VentedAlignment VentedAlignmentOf(float Fr, float Qts, float Vas, float Vb, float Fb, double QL) {
  VentedAlignment a;
  a.h = static_cast<double>(Fb) / Fr;
  const double h = a.h;
  const double alpha = static_cast<double>(Vas) / Vb;
  a.T0 = 1 / (2 * kModelPi * std::sqrt(static_cast<double>(Fr) * Fb));
  const double qts = Qts;
  // An infinite QL would make the general formulas inf / inf, hence NaN. With h = 1, alpha = 1 and
  // Qts = 0.5, this branch gives 2, 3 and 2.
  if (std::isinf(QL)) {
    // The limits of the coefficients below as the losses vanish.
    a.a1 = 1 / (std::sqrt(h) * qts);
    a.a2 = (alpha + 1 + h * h) / h;
    a.a3 = std::sqrt(h) / qts;
  } else {
    a.a1 = (QL + h * qts) / (std::sqrt(h) * QL * qts);
    a.a2 = (h + (alpha + 1 + h * h) * qts * QL) / (h * QL * qts);
    a.a3 = (h * QL + qts) / (std::sqrt(h) * QL * qts);
  }
  return a;
}

Complex VentedDenominator(const VentedAlignment& a, double f) {
  // x = j u: the even powers are real, the odd ones imaginary.
  const double u = VentedU(a, f);
  const double u2 = u * u;
  const double u4 = u2 * u2;
  return {u4 - a.a2 * u2 + 1, a.a3 * u - a.a1 * u2 * u};
}

Complex VentedBoxTransfer(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL) {
  const VentedAlignment a = VentedAlignmentOf(Fr, Qts, Vas, Vb, Fb, QL);
  const double u2 = VentedU(a, f) * VentedU(a, f);
  return u2 * u2 / VentedDenominator(a, f);
}

double VentedBoxMagnitude(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL) {
  const VentedAlignment a = VentedAlignmentOf(Fr, Qts, Vas, Vb, Fb, QL);
  const double u2 = VentedU(a, f) * VentedU(a, f);
  const Complex D = VentedDenominator(a, f);
  return u2 * u2 / std::hypot(D.real(), D.imag());
}

Complex ClosedBoxTransfer(double f, float Fc, float Qtc) {
  const ClosedTerms t = Closed(f, Fc, Qtc);
  // The minus sign is y² = -u². At f = Fc the denominator is j/Qtc, so the magnitude equals Qtc.
  return -t.u2 / t.D;
}

double ClosedBoxMagnitude(double f, float Fc, float Qtc) {
  const ClosedTerms t = Closed(f, Fc, Qtc);
  return t.u2 / std::hypot(t.D.real(), t.D.imag());
}

double VentedExcursion(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                       double X0) {
  const VentedAlignment a = VentedAlignmentOf(Fr, Qts, Vas, Vb, Fb, QL);
  // The box's own resonance over the denominator: (x²/h + x/(√h·QL) + 1) / D.
  const double u = VentedU(a, f);
  // At f = Fb, u² equals h and the real part vanishes, leaving 1/QL. An infinite QL needs no
  // branch here, as the loss term becomes 0.
  const Complex box(1 - u * u / a.h, u / (std::sqrt(a.h) * QL));
  return X0 * std::abs(box) / std::abs(VentedDenominator(a, f));
}

double VentAirSpeed(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                    double Sd, double X0, float Dv) {
  const VentedAlignment a = VentedAlignmentOf(Fr, Qts, Vas, Vb, Fb, QL);
  // RoundArea takes Dv in cm and returns m², so Sd must be in m²; the speed is in X0's unit per
  // second.
  return 2 * kModelPi * f * Sd * X0 / std::abs(VentedDenominator(a, f)) / RoundArea(Dv);
}

double ClosedExcursion(double f, float Vas, float Vc, float Fc, float Qtc, double X0) {
  const double alpha = static_cast<double>(Vas) / Vc;
  // At f = 0 the denominator is 1, so Vas = Vc halves X0.
  return X0 / (1 + alpha) / std::abs(Closed(f, Fc, Qtc).D);
}

}  // namespace kaldorex::acoustics
