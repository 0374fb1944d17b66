// The part values the 2-way and 3-way filters share: k × Z / f for a coil,
// k / (Z × f) for a capacitor, and the first-order and Linkwitz-Riley
// factors both filters use. Each filter keeps its own Butterworth second
// order factors, rounded differently.
#pragma once

#include "acoustics/stored.h"

namespace kaldorex::crossover {

// 1000 / 2π and 10⁶ / 2π.
inline constexpr double kFirstOrderInductor = 159.15494;
inline constexpr double kFirstOrderCapacitor = 159154.94;
// 2000 / 2π and 10⁶ / 4π.
inline constexpr double kLinkwitzRileyInductor = 318.30988;
inline constexpr double kLinkwitzRileyCapacitor = 79577.471;

// k × Z / f, in mH.
inline float Inductor(float Z, double k, float f) {
  return acoustics::ToStored((static_cast<double>(Z) * k) / f);
}

// k / (a × b), in µF; a and b are the impedance and the frequency in the
// order the formula writes them.
inline float Capacitor(double k, float a, float b) {
  return acoustics::ToStored(k / (static_cast<double>(a) * b));
}

}  // namespace kaldorex::crossover
