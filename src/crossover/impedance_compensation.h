// The boomer impedance compensation: a series RC across the boomer's
// terminals. Results are stored as 32-bit floats.
#pragma once

namespace kaldorex::crossover {

// R in ohms and C in farads.
struct CompensationNetwork {
  float R = 0;
  float C = 0;
};

// Rcc: DC resistance of the voice coil in ohms; L: its inductance in mH.
CompensationNetwork ComputeCompensation(float Rcc, float L);

}  // namespace kaldorex::crossover
