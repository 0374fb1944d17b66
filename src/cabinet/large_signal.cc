/*
 * Derives a driver's mechanics from its electrical and small-signal values, then scales its static
 * excursion X0 by the box's response at each frequency. The vented excursion and the vent's air
 * speed share one denominator, so they describe the same box. The excursion found at Pe then
 * limits the power, and through it the maximum level.
 */
#include "cabinet/large_signal.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "cabinet/air.h"

namespace kaldorex::cabinet {
namespace {

using Complex = std::complex<double>;

constexpr double kPi = std::numbers::pi;
// The level of a reference efficiency of 1 at 1 W, 1 m, in half space.
constexpr double kReferenceLevel = 112;

// The vented box's denominator D(s) at s = j f / Fr, with h = Fb / Fr and
// alpha = Vas / Vb; the same polynomial as the response's.
struct VentedTerms {
  Complex s;
  double h;
  Complex D;
};

// An infinite QL makes the h / QL terms 0, which removes the leaks.
VentedTerms Vented(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL) {
  const double qts = Qts;
  const double h = static_cast<double>(Fb) / Fr;
  const double alpha = static_cast<double>(Vas) / Vb;
  const Complex s(0, f / Fr);
  const Complex s2 = s * s;
  const Complex D = s2 * s2 + (1 / qts + h / QL) * s2 * s +
                    (1 + alpha + h * h + h / (qts * QL)) * s2 + (h * h / qts + h / QL) * s + h * h;
  return {s, h, D};
}

}  // namespace

double RoundArea(float D) {
  const double radius = static_cast<double>(D) / 200;  // cm to m, halved
  return kPi * (radius * radius);
}

DriverMechanics ComputeDriverMechanics(float Fr, float Vas, float diameter, float Re, float Qes,
                                       float Pe) {
  // Each step feeds the next: Sd gives Cms, Cms gives Mms, and Bl needs Mms.
  DriverMechanics m;
  const double omega = 2 * kPi * Fr;
  const double re = Re;
  m.Sd = RoundArea(diameter);
  m.Cms = Vas / (kAirStiffness * (m.Sd * m.Sd));
  m.Mms = 1 / ((omega * omega) * m.Cms);
  m.Bl = std::sqrt(omega * m.Mms * re / Qes);
  // Peak voltage over Re is the current, times Bl the force, times Cms the displacement: 50 W on 4
  // ohms is 20 V peak, so 5 A.
  m.X0 = std::sqrt(2 * static_cast<double>(Pe) * re) * m.Bl * m.Cms / re;
  const double fr = Fr;
  m.eta0 = 4 * kPi * kPi * (fr * fr * fr) * Vas / ((kSoundSpeed * kSoundSpeed * kSoundSpeed) * Qes);
  return m;
}

double VentedExcursion(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                       double X0) {
  const VentedTerms t = Vented(f, Fr, Qts, Vas, Vb, Fb, QL);
  // At f = 0 this is X0; without leaks it falls to 0 at Fb, where s² cancels h².
  return X0 * std::abs(t.s * t.s + t.s * (t.h / QL) + t.h * t.h) / std::abs(t.D);
}

double VentAirSpeed(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                    double Sd, double X0, float Dv) {
  const VentedTerms t = Vented(f, Fr, Qts, Vas, Vb, Fb, QL);
  // X0 must be in metres here to give m/s.
  return 2 * kPi * f * Sd * X0 * (t.h * t.h) / std::abs(t.D) / RoundArea(Dv);
}

double ClosedExcursion(double f, float Vas, float Vc, float Fc, float Qtc, double X0) {
  const double alpha = static_cast<double>(Vas) / Vc;
  const double u = f / Fc;
  // At Fc the divisor is 1/Qtc, so the excursion is X0 · Qtc / (1 + alpha).
  return X0 / (1 + alpha) / std::abs(Complex(1 - u * u, u / Qtc));
}

double PowerAtExcursionLimit(float Pe, double X, float Xmax) {
  // Excursion follows the square root of power: twice Xmax at 100 W leaves 25 W.
  const double ratio = Xmax / X;
  return Pe * (ratio * ratio);
}

double MaximumLevel(double eta0, float Pe, double X, float Xmax, double magnitude) {
  // An X below Xmax would allow more than Pe, hence the minimum.
  const double power = std::min(static_cast<double>(Pe), PowerAtExcursionLimit(Pe, X, Xmax));
  return kReferenceLevel + 10 * std::log10(eta0) + 10 * std::log10(power) +
         20 * std::log10(magnitude);
}

}  // namespace kaldorex::cabinet
