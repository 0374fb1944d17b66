/*
 * Derives a resistor and a capacitor from a voice coil's resistance and inductance.
 */
#include "crossover/impedance_compensation.h"

#include "acoustics/crossover_network.h"
#include "acoustics/stored.h"

namespace kaldorex::crossover {

using acoustics::ToStored;

CompensationNetwork ComputeCompensation(float Rcc, float L) {
  CompensationNetwork network;
  network.R = ToStored(static_cast<double>(Rcc) * acoustics::kCompensationResistance);
  // Rcc divides twice: doubling it at the same L quarters C.
  network.C =
      ToStored(L / ((static_cast<double>(Rcc) * acoustics::kCompensationCapacitance) * Rcc));
  return network;
}

}  // namespace kaldorex::crossover
