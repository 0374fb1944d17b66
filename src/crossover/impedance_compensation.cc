#include "crossover/impedance_compensation.h"

namespace kaldorex::crossover {

CompensationNetwork ComputeCompensation(float Rcc, float L) {
  CompensationNetwork network;
  network.R = static_cast<float>(static_cast<double>(Rcc) * 1.25);
  // 1562.5 is 1.25² x 1000: L comes in mH.
  network.C = static_cast<float>(L / ((static_cast<double>(Rcc) * 1562.5) * Rcc));
  return network;
}

}  // namespace kaldorex::crossover
