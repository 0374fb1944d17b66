/*
 * Derives a driver's mechanics, the power its excursion allows and its maximum level. In
 * ComputeDriverMechanics the order matters: from Sd to X0, each figure uses ones computed before
 * it. MaximumLevel takes an excursion found at Pe and caps the power through
 * PowerAtExcursionLimit.
 */
#include "acoustics/driver_mechanics.h"

#include <algorithm>
#include <cmath>

#include "acoustics/air.h"

namespace kaldorex::acoustics {

DriverMechanics ComputeDriverMechanics(float Fr, float Vas, float diameter, float Re, float Qes,
                                       float Pe) {
  DriverMechanics m;
  const double omega = 2 * kModelPi * Fr;
  const double re = Re;
  m.Sd = RoundArea(diameter);
  m.Cms = Vas / (kAirStiffness * (m.Sd * m.Sd));
  m.Mms = 1 / ((omega * omega) * m.Cms);
  m.Bl = std::sqrt(omega * m.Mms * re / Qes);
  m.X0 = std::sqrt(2 * static_cast<double>(Pe) * re) * m.Bl * m.Cms / re;
  m.eta0 = ReferenceEfficiency(Fr, Vas, Qes);
  return m;
}

double ReferenceEfficiency(float Fr, float Vas, float Qes) {
  const double fr = Fr;
  return 4 * kModelPi * kModelPi * (fr * fr * fr) * Vas /
         ((kSoundSpeed * kSoundSpeed * kSoundSpeed) * Qes);
}

// Excursion grows as the square root of power: 50 W giving 10 mm against a limit of 5 mm leaves
// 12.5 W.
double PowerAtExcursionLimit(float Pe, double X, float Xmax) {
  const double ratio = Xmax / X;
  return Pe * (ratio * ratio);
}

double MaximumLevel(double eta0, float Pe, double X, float Xmax, double magnitude) {
  const double power = std::min(static_cast<double>(Pe), PowerAtExcursionLimit(Pe, X, Xmax));
  return kReferenceLevel + 10 * std::log10(eta0) + 10 * std::log10(power) +
         20 * std::log10(magnitude);
}

}  // namespace kaldorex::acoustics
