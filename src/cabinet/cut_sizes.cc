/*
 * Works out a box's panels in two steps. ComputeCutSizeRange turns the cut-out, margin, wood
 * thickness and volume into one width and two limiting heights; once a height between them is
 * chosen, ComputeCutList finds the depth that keeps the volume. Each result is rounded to float
 * before the next formula uses it, so merging formulas can change the last digits.
 */
#include "cabinet/cut_sizes.h"

#include <cmath>

#include "acoustics/stored.h"

namespace kaldorex::cabinet {
namespace {

using acoustics::ToStored;

constexpr double kDepthAddend = 2;
constexpr double kDeepDepthFactor = 1.2;
constexpr double kMinimumVolumeFactor = 0.0014;
constexpr double kMinimumVolumeAddend = 1;

}  // namespace

double LargestVolume(float D) {
  return static_cast<double>(D) * 5;
}

double LargestMargin(float D) {
  return static_cast<double>(D) / 2;
}

CutSizeRange ComputeCutSizeRange(float D, float Vint, float e, float d) {
  // With D = 20, d = 2, Vint = 50 and e = 2.2: W = 24, P1 = 26 and P2 = 30.8, so H1 = 50000 / (24
  // × 26) = 80.1 and Hmax = 84.5, while H2 = 67.6 and Hmin = 72.0.
  CutSizeRange r;
  r.W = ToStored(static_cast<double>(d) * 2 + D);
  r.P1 = ToStored(kDepthAddend + r.W);
  r.P2 = ToStored(kDeepDepthFactor * r.W + kDepthAddend);
  r.H1 = ToStored(acoustics::LitresAsCubicCentimetres(Vint) / (static_cast<double>(r.W) * r.P1));
  r.Hmax = ToStored(static_cast<double>(e) * 2 + r.H1);
  r.H2 = ToStored(acoustics::LitresAsCubicCentimetres(Vint) / (static_cast<double>(r.W) * r.P2));
  r.Hmin = ToStored(static_cast<double>(e) * 2 + r.H2);
  return r;
}

bool VolumeTooSmall(const CutSizeRange& range) {
  return range.P1 > range.H1;
}

float MinimumVolume(float W) {
  const double w = W;
  // For W = 24: 13824 × 0.0014 = 19.35, floored to 19, plus 1 gives 20 L.
  return ToStored(kMinimumVolumeAddend + std::floor((w * w * w) * kMinimumVolumeFactor));
}

bool HeightInRange(float H, const CutSizeRange& range) {
  // Written as two inclusive tests so that a NaN is refused too.
  return H >= range.Hmin && H <= range.Hmax;
}

CutList ComputeCutList(float H, float e, float W, float Vint) {
  CutList list;
  list.Hint = ToStored(H - static_cast<double>(e) * 2);
  list.Pint =
      ToStored(acoustics::LitresAsCubicCentimetres(Vint) / (static_cast<double>(W) * list.Hint));
  list.Wext = ToStored(static_cast<double>(e) * 2 + W);
  return list;
}

}  // namespace kaldorex::cabinet
