// The air the boxes work in, as every formula of this folder takes it.
#pragma once

namespace kaldorex::cabinet {

inline constexpr double kSoundSpeed = 342;       // m/s
inline constexpr double kAirStiffness = 140449;  // ρc² (Pa)

}  // namespace kaldorex::cabinet
