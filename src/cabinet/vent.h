// Helmholtz resonance of a bass-reflex vent: f² = 29830·S / (V·L), with L in
// cm, S in cm², V in litres and f in Hz, and an end correction of k·√S for
// a vent baffled on one side (0.825) or on both (0.91). Every result is
// stored as a 32-bit float, each formula being evaluated in double from the
// stored values in the order the formulas are written.
#pragma once

namespace kaldorex::cabinet {

inline constexpr int kHelmholtzFactor = 29830;
inline constexpr double kEndCorrectionOneSide = 0.825;
inline constexpr double kEndCorrectionBothSides = 0.91;

// Below this length (cm) a vent is too short to build; above the other it
// is probably longer than the cabinet is deep.
inline constexpr double kShortVentLength = 2;
inline constexpr double kLongVentLength = 20;
// Round-vent diameters (cm) beyond which a section deserves a remark.
inline constexpr double kLargeVentDiameter = 15;
inline constexpr double kHugeVentDiameter = 40;

// Lengths in cm: not baffled, baffled on one side, on both sides. The two
// baffled lengths are negative when the end correction exceeds L.
struct VentLengths {
  float L = 0;
  float L1 = 0;
  float L2 = 0;
};
VentLengths ComputeVentLengths(float S, float f, float V);

// Sections in cm² and the diameters (cm) of round vents of those sections:
// not baffled (S0, D0) and baffled on one side (S1, D1).
struct VentSections {
  float S0 = 0;
  float D0 = 0;
  float delta = 0;  // the discriminant of the one-side equation in √S1
  float x = 0;      // √S1
  float S1 = 0;
  float D1 = 0;
};
VentSections ComputeVentSections(float L, float f, float V);

// Diameter (cm) of a round vent of section S (cm²).
float RoundVentDiameter(float S);

// Resonance frequencies in Hz: not baffled, baffled on one side.
struct VentFrequencies {
  float f0 = 0;
  float f1 = 0;
};
VentFrequencies ComputeVentFrequencies(float L, float S, float V);

// Cabinet volumes in litres: vent not baffled, baffled on one side.
struct VentVolumes {
  float V0 = 0;
  float V1 = 0;
};
VentVolumes ComputeVentVolumes(float L, float S, float f);

}  // namespace kaldorex::cabinet
