/*
 * Computes a capacitor and a coil from stored angular frequencies, L being derived from the C just
 * stored.
 */
#include "crossover/medium_filler.h"

#include "acoustics/stored.h"

namespace kaldorex::crossover {

using acoustics::ToStored;

float AngularFrequency(float f) {
  return ToStored((static_cast<double>(acoustics::kPi) * 2) * f);
}

bool FillerBandIsOpen(float Finf, float Fsup) {
  return AngularFrequency(Fsup) > AngularFrequency(Finf);
}

// For 500 Hz to 5000 Hz with Z1 = Z2 = 8, C is about 35.8 µF and L about 0.283 mH.
MediumFillerParts ComputeMediumFiller(float Finf, float Fsup, float Z1, float Z2) {
  const float w1 = AngularFrequency(Finf);
  const float w2 = AngularFrequency(Fsup);
  const double dw1 = w1, dw2 = w2;
  MediumFillerParts parts;
  // In farads and henries first, then in the units shown.
  parts.C = ToStored((dw2 / dw1 - dw1 / dw2) / (dw1 * Z2 + dw2 * Z1));
  // Needs C still in farads, so the unit conversions come after it.
  parts.L = ToStored((dw2 * Z2 + 1 / static_cast<double>(parts.C)) / (dw2 * dw2));
  parts.C = acoustics::FaradsToMicrofarads(parts.C);
  parts.L = acoustics::HenriesToMillihenries(parts.L);
  return parts;
}

}  // namespace kaldorex::crossover
