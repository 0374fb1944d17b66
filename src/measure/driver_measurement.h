// The small-signal parameters of a driver from its free-air impedance curve
// and an added-mass measurement. Every result is stored as a 32-bit float,
// each formula being evaluated in double from the stored values.
#pragma once

namespace kaldorex::measure {

// r0: peak impedance over coil resistance; Zm: the impedance at which f1
// and f2 are read on the curve, the geometric mean of Rcc and Zmax.
struct ImpedancePeak {
  float r0 = 0;
  float Zm = 0;
};
ImpedancePeak ReadImpedancePeak(float Rcc, float Zmax);

// Fr = sqrt(F2 x F1), the free-air resonance.
float ResonanceFrequency(float F1, float F2);

struct QualityFactors {
  float Fr = 0;
  float Qm = 0;
  float Qe = 0;
  float Qts = 0;
};
QualityFactors ComputeQualityFactors(float r0, float F1, float F2);

// Moving mass in kg from the added mass (kg) and the resonance lowered by it.
float MovingMass(float Mad, float Fr, float Fr2);

// Active membrane area in m² from the active diameter in metres.
float MembraneArea(float Dhp);

// Mas: acoustic moving mass; Cas: acoustic compliance of the suspension;
// Vas: the air volume of the same compliance, in m³.
struct Compliance {
  float Mas = 0;
  float Cas = 0;
  float Vas = 0;
};
Compliance ComputeCompliance(float Mms, float Shp, float Fr);

// BL in N/A.
float ForceFactor(float Fr, float Mms, float Rcc, float Qe);

}  // namespace kaldorex::measure
