// The impedance the 2-way filter's woofer presents at its cut-off, worked out
// from the design's driver so that the filter need not be told it.
#pragma once

#include <optional>

#include "design/design.h"

namespace kaldorex::crossover {

// |Z| (ohm) at f (Hz) of the current driver in the design's box (free air
// without one), with the compensation network across it once that was
// computed for the driver's own Re and Le. None until the driver holds Re,
// Le and a Qes above its Qts.
std::optional<float> WooferImpedanceAt(const design::Design& design, float f);

}  // namespace kaldorex::crossover
