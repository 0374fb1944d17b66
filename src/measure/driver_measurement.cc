/*
 * Derives a driver's parameters in a chain: r0 and the two read frequencies give Fr and the
 * quality factors, then Fr leads to the moving mass, the compliance and the force factor. The
 * functions keep no state and check no range, so callers must ensure Zmax > Rcc, F2 > F1 and Fr >
 * Fr2.
 */
#include "measure/driver_measurement.h"

#include <cmath>

#include "acoustics/air.h"
#include "acoustics/stored.h"

namespace kaldorex::measure {
namespace {

using acoustics::kAirStiffness;
using acoustics::ToStored;

}  // namespace

ImpedancePeak ReadImpedancePeak(float Rcc, float Zmax) {
  ImpedancePeak peak;
  // For floats Zmax > Rcc the stored quotient is at least the next float
  // above 1, so r0 - 1 never vanishes.
  peak.r0 = ToStored(static_cast<double>(Zmax) / Rcc);
  peak.Zm = ToStored(std::sqrt(static_cast<double>(Rcc) * Zmax));
  return peak;
}

float ResonanceFrequency(float F1, float F2) {
  return ToStored(std::sqrt(static_cast<double>(F2) * F1));
}

QualityFactors ComputeQualityFactors(float r0, float F1, float F2) {
  QualityFactors q;
  q.Fr = ResonanceFrequency(F1, F2);
  // With r0 = 9, F1 = 20 and F2 = 80, Fr is 40, Qm = 40 x 3 / 60 = 2, Qe = 2 / 8 = 0.25.
  q.Qm = ToStored(q.Fr * std::sqrt(static_cast<double>(r0)) /
                  (static_cast<double>(F2) - static_cast<double>(F1)));
  q.Qe = ToStored(q.Qm / (static_cast<double>(r0) - 1));
  q.Qts = ToStored(static_cast<double>(q.Qm) / r0);
  return q;
}

float MovingMass(float Mad, float Fr, float Fr2) {
  const double ratio = static_cast<double>(Fr) / Fr2;
  // Equal frequencies would divide by zero; 40 Hz lowered to 20 gives a third of Mad.
  return ToStored(Mad / (ratio * ratio - 1));
}

float MembraneArea(float Dhp) {
  return acoustics::StoredRoundArea(Dhp);
}

Compliance ComputeCompliance(float Mms, float Shp, float Fr) {
  const double pi = acoustics::kPi;
  Compliance c;
  c.Mas = ToStored(Mms / (static_cast<double>(Shp) * Shp));
  // The bracket is (2 pi Fr)².
  c.Cas = ToStored(1 / (c.Mas * (pi * 4 * pi * Fr * Fr)));
  c.Vas = ToStored(kAirStiffness * c.Cas);
  return c;
}

float ForceFactor(float Fr, float Mms, float Rcc, float Qe) {
  const double pi = acoustics::kPi;
  return ToStored(std::sqrt(pi * 2 * Fr * Mms * Rcc / Qe));
}

}  // namespace kaldorex::measure
