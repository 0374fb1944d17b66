// The constants of the curve pages' model, in double: its π, the speed of
// sound and the air's stiffness ρc². The calculators' 32-bit formulas keep
// the kPi of stored.h instead.
#pragma once

#include <numbers>

namespace kaldorex::acoustics {

inline constexpr double kModelPi = std::numbers::pi;
inline constexpr double kSoundSpeed = 342;       // m/s
inline constexpr double kAirStiffness = 140449;  // ρc² (Pa)

// The section (m²) of a round membrane or vent of diameter D in cm.
inline double RoundArea(float D) {
  const double radius = static_cast<double>(D) / 200;  // cm to m, halved
  return kModelPi * (radius * radius);
}

}  // namespace kaldorex::acoustics
