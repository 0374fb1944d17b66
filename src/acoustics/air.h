// The constants of the curve pages' model, in double: its π, the speed of
// sound and the air's stiffness ρc². The calculators' 32-bit formulas keep
// the kPi of stored.h instead.
#pragma once

#include <cmath>
#include <numbers>

namespace kaldorex::acoustics {

inline constexpr double kModelPi = std::numbers::pi;
inline constexpr double kSoundSpeed = 342;       // m/s
inline constexpr double kAirStiffness = 140449;  // ρc² (Pa)

// The area of a circle of diameter D, in the square of D's unit, and the
// diameter of a circle of area S.
inline double CircleArea(double D) {
  const double radius = D / 2;
  return kModelPi * (radius * radius);
}
inline double CircleDiameter(double S) {
  return 2 * std::sqrt(S / kModelPi);
}

// The section (m²) of a round membrane or vent of diameter D in cm.
inline double RoundArea(float D) {
  return CircleArea(static_cast<double>(D) / 100);
}

}  // namespace kaldorex::acoustics
