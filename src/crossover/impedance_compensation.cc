#include "crossover/impedance_compensation.h"

#include "acoustics/stored.h"

namespace kaldorex::crossover {

using acoustics::ToStored;

CompensationNetwork ComputeCompensation(float Rcc, float L) {
  CompensationNetwork network;
  network.R = ToStored(static_cast<double>(Rcc) * 1.25);
  // 1562.5 is 1.25² x 1000: L comes in mH.
  network.C = ToStored(L / ((static_cast<double>(Rcc) * 1562.5) * Rcc));
  return network;
}

}  // namespace kaldorex::crossover
