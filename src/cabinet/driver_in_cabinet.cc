/*
 * Computes the figures for a driver in a vented or a closed box. The bass-reflex side picks a
 * volume, derives F3 and Fb from it by a simplified or a rigorous formula, and sizes a vent for
 * that Fb. The closed-box side starts from either Qtc or volume, finds the other, and shares
 * ComputeResponse for the rest. The functions keep no state, and results are rounded to float
 * between steps, so the order of evaluation matters to the last digits.
 */
#include "cabinet/driver_in_cabinet.h"

#include <cmath>

#include "acoustics/air.h"
#include "acoustics/stored.h"
#include "cabinet/vent.h"

namespace kaldorex::cabinet {
namespace {

using acoustics::ToStored;

using acoustics::kPi;
using acoustics::kSoundSpeed;

constexpr double kSimplifiedFbFactor = 0.39;
constexpr double kRigorousF3Exponent = 0.44;
constexpr double kRigorousFbExponent = 0.31;
constexpr double kVentLengthLimit = 9999.9;  // cm
constexpr double kShortestVent = 3;          // cm
// From here the "##.#" mask rounds S up to an overflowing 100.0.
constexpr double kCoefficientLimit = 99.95;
// Damping wants a fifth more volume: 1.2 × 1000 L per m³.
constexpr int kDampedLitresPerCubicMetre = 1200;

}  // namespace

float OptimalVolume(float Vas, float Qts) {
  return ToStored((static_cast<double>(Vas) * 20) * std::pow(static_cast<double>(Qts), 3.3));
}

float StandardVolume(float S, float Vas, float Qts) {
  return ToStored(((static_cast<double>(S) * Vas) * Qts) * Qts);
}

BassReflexTuning SimplifiedTuning(float Vb, float Fr, float Qts, float Vas) {
  BassReflexTuning t;
  t.Vb = Vb;
  t.F3 = ToStored(std::sqrt(static_cast<double>(Vas) / Vb) * Fr);
  // Unlike the rigorous formula, this Fb does not depend on the volume; only F3 does.
  t.Fb = ToStored((static_cast<double>(Fr) * kSimplifiedFbFactor) / Qts);
  return t;
}

BassReflexTuning RigorousTuning(float Vb, float Fr, float Vas) {
  BassReflexTuning t;
  t.Vb = Vb;
  // Both powers use this rounded ratio. At Vb = Vas it is 1, and F3 and Fb both equal Fr.
  const float r = ToStored(static_cast<double>(Vas) / Vb);
  t.F3 = ToStored(std::pow(static_cast<double>(r), kRigorousF3Exponent) * Fr);
  t.Fb = ToStored(std::pow(static_cast<double>(r), kRigorousFbExponent) * Fr);
  return t;
}

float VentLength(float tubeDiameter, float Vb, float Fb) {
  const float Sv = acoustics::StoredRoundArea(tubeDiameter);
  const double omegaOverC = ((static_cast<double>(Fb) * 2) * kPi) / kSoundSpeed;
  const float k = ToStored(omegaOverC * omegaOverC);
  const float L0 = ToStored(static_cast<double>(Sv) / (static_cast<double>(Vb) * k));
  const float Lc = ToStored(std::sqrt(static_cast<double>(Sv)) * kEndCorrectionOneSide);
  float L = ToStored(static_cast<double>(L0) - Lc);
  L = acoustics::MetresToCentimetres(L);
  // Tested after the conversion to centimetres, the limit's unit. The 0 falls below the 3 cm limit
  // of VentCellBlank, so an overlong vent leaves its cell blank.
  if (L > kVentLengthLimit) L = 0;
  return L;
}

bool VentCellBlank(float ventLength) {
  return ventLength < kShortestVent;
}

namespace {

// Fc, a, F3 and level from Qtc, in the order the closed-box formulas go.
void ComputeResponse(ClosedBox& box, float Fr, float Qts) {
  // Reads box.Qtc, so the caller must have set it.
  box.Fc = ToStored((static_cast<double>(Fr) * box.Qtc) / Qts);
  box.a = ToStored(1 / (static_cast<double>(box.Qtc) * box.Qtc) - 2);
  const double a = box.a;
  box.F3 = ToStored(std::sqrt((std::sqrt(a * a + 4) + a) / 2) * box.Fc);
  // a + 2 is 1/Qtc², so this is 20·log10(Qtc). For Qtc = 0.707, a is about 0, F3 equals Fc and the
  // level is about -3 dB.
  box.level = ToStored((std::log(1 / (a + 2)) * 10) / std::log(10.0));
}

}  // namespace

std::optional<ClosedBox> ClosedBoxForQtc(float Qtc, float Fr, float Qts, float Vas) {
  // Equality is refused too: the ratio would be 1 and the volume below a division by zero. A
  // smaller Qtc would give a negative volume.
  if (Qtc <= Qts) return std::nullopt;
  ClosedBox box;
  box.Qtc = Qtc;
  ComputeResponse(box, Fr, Qts);
  const double ratio = static_cast<double>(box.Qtc) / Qts;
  box.Vc = ToStored(static_cast<double>(Vas) / (ratio * ratio - 1));
  return box;
}

ClosedBox ClosedBoxForVolume(float Vc, float Fr, float Qts, float Vas) {
  ClosedBox box;
  box.Vc = Vc;
  // The inverse of the volume formula in ClosedBoxForQtc. With Qts = 0.4 and Vas = 0.09, Qtc = 0.8
  // gives Vc = 0.09 / (4 - 1) = 0.03, and 0.03 gives back √(3 + 1) × 0.4 = 0.8.
  box.Qtc = ToStored(std::sqrt(static_cast<double>(Vas) / Vc + 1) * Qts);
  ComputeResponse(box, Fr, Qts);
  return box;
}

double DampedVolumeInLitres(float Vc) {
  return kDampedLitresPerCubicMetre * static_cast<double>(Vc);
}

float ChosenCoefficient(float Vb, float Qts, float Vas) {
  // Undoes StandardVolume: S = 5, Vas = 0.1 and Qts = 0.4 give 0.08 m³, and 0.08 / 0.016 is 5
  // again.
  return ToStored(static_cast<double>(Vb) / ((static_cast<double>(Qts) * Vas) * Qts));
}

bool CoefficientShown(float S) {
  return S < kCoefficientLimit;
}

}  // namespace kaldorex::cabinet
