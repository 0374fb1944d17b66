/*
 * Solves one vent equation for whichever of length, section, resonance frequency or volume is
 * unknown, from the other three. Later steps start from results already rounded to their stored
 * float, so merging or regrouping steps can change the last digits. The functions keep no state
 * and check no argument; the formulas divide by most of them, so callers must pass values above
 * zero.
 */
#include "cabinet/vent.h"

#include <cmath>

#include "acoustics/stored.h"

namespace kaldorex::cabinet {
namespace {

using acoustics::ToStored;

// 0.825², 4 × 29830 and 2 × 29830, as the one-side section formula writes them.
constexpr double kEndCorrectionOneSideSquared = 0.680625;
constexpr double kFourHelmholtz = 119320;
constexpr double kTwoHelmholtz = 59660;

// The cast selects the double square root; the float one would round before the correction is
// applied.
double Root(float value) {
  return std::sqrt(static_cast<double>(value));
}

}  // namespace

VentLengths ComputeVentLengths(float S, float f, float V) {
  const double s = S, ff = f;
  VentLengths lengths;
  lengths.L = ToStored((s * kHelmholtzFactor) / ((ff * ff) * V));
  // With S = 100, f = 50 and V = 50, L is 23.864 and L1 is 23.864 - 10 × 0.825 = 15.614.
  lengths.L1 = ToStored(lengths.L - Root(S) * kEndCorrectionOneSide);
  lengths.L2 = ToStored(lengths.L - Root(S) * kEndCorrectionBothSides);
  return lengths;
}

float RoundVentDiameter(float S) {
  return ToStored(std::sqrt((static_cast<double>(S) * 4) / acoustics::kPi));
}

VentSections ComputeVentSections(float L, float f, float V) {
  const double ff = f, v = V;
  VentSections sections;
  sections.S0 = ToStored((((ff * L) * ff) * v) / kHelmholtzFactor);
  sections.D0 = RoundVentDiameter(sections.S0);
  // The one-side length equation is a quadratic in √S1; its positive root.
  sections.delta = ToStored((std::pow(ff, 4) * kEndCorrectionOneSideSquared) * std::pow(v, 2) +
                            ((static_cast<double>(L) * kFourHelmholtz) * std::pow(ff, 2)) * v);
  // L = 15.614, f = 50 and V = 50 give x = 10 and so S1 = 100, the reverse of the L1 calculation
  // in ComputeVentLengths.
  sections.x = ToStored(((std::pow(ff, 2) * kEndCorrectionOneSide) * v + Root(sections.delta)) /
                        kTwoHelmholtz);
  sections.S1 = ToStored(static_cast<double>(sections.x) * sections.x);
  sections.D1 = RoundVentDiameter(sections.S1);
  return sections;
}

VentFrequencies ComputeVentFrequencies(float L, float S, float V) {
  const double s = S, v = V;
  VentFrequencies frequencies;
  frequencies.f0 = ToStored(std::sqrt((s * kHelmholtzFactor) / (v * L)));
  // The correction lengthens the vent in the divisor, so f1 comes out below f0.
  frequencies.f1 =
      ToStored(std::sqrt((s * kHelmholtzFactor) / (v * (Root(S) * kEndCorrectionOneSide + L))));
  return frequencies;
}

VentVolumes ComputeVentVolumes(float L, float S, float f) {
  const double s = S, ff = f;
  VentVolumes volumes;
  volumes.V0 = ToStored((s * kHelmholtzFactor) / ((ff * ff) * L));
  volumes.V1 =
      ToStored((s * kHelmholtzFactor) / ((ff * ff) * (Root(S) * kEndCorrectionOneSide + L)));
  return volumes;
}

}  // namespace kaldorex::cabinet
