#include "measure/driver_parameters.h"

#include <cmath>

#include "console/numbers.h"

namespace kaldorex::measure {
namespace {

// Air density times the square of the speed of sound, in N/m².
constexpr double kAirStiffness = 140449;

float Stored(double value) {
  return static_cast<float>(value);
}

}  // namespace

ImpedancePeak ReadImpedancePeak(float Rcc, float Zmax) {
  ImpedancePeak peak;
  // For floats Zmax > Rcc the stored quotient is at least the next float
  // above 1, so r0 - 1 never vanishes.
  peak.r0 = Stored(static_cast<double>(Zmax) / Rcc);
  peak.Zm = Stored(std::sqrt(static_cast<double>(Rcc) * Zmax));
  return peak;
}

float ResonanceFrequency(float F1, float F2) {
  return Stored(std::sqrt(static_cast<double>(F2) * F1));
}

QualityFactors ComputeQualityFactors(float r0, float F1, float F2) {
  QualityFactors q;
  q.Fr = ResonanceFrequency(F1, F2);
  q.Qm = Stored(q.Fr * std::sqrt(static_cast<double>(r0)) /
                (static_cast<double>(F2) - static_cast<double>(F1)));
  q.Qe = Stored(q.Qm / (static_cast<double>(r0) - 1));
  q.Qts = Stored(static_cast<double>(q.Qm) / r0);
  return q;
}

float GramsToKilograms(float grams) {
  return Stored(grams / 1000.0);
}

float CentimetresToMetres(float centimetres) {
  return Stored(centimetres / 100.0);
}

float MovingMass(float Mad, float Fr, float Fr2) {
  const double ratio = static_cast<double>(Fr) / Fr2;
  return Stored(Mad / (ratio * ratio - 1));
}

float MembraneArea(float Dhp) {
  const double pi = console::kPi;
  return Stored(Dhp * pi * Dhp / 4);
}

Compliance ComputeCompliance(float Mms, float Shp, float Fr) {
  const double pi = console::kPi;
  Compliance c;
  c.Mas = Stored(Mms / (static_cast<double>(Shp) * Shp));
  // The bracket is (2 pi Fr)².
  c.Cas = Stored(1 / (c.Mas * (pi * 4 * pi * Fr * Fr)));
  c.Vas = Stored(kAirStiffness * c.Cas);
  return c;
}

float ForceFactor(float Fr, float Mms, float Rcc, float Qe) {
  const double pi = console::kPi;
  return Stored(std::sqrt(pi * 2 * Fr * Mms * Rcc / Qe));
}

}  // namespace kaldorex::measure
