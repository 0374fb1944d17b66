// Filter-menu entry 4: the boomer impedance compensation.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::crossover {

// Asks the voice coil's Rcc and inductance, shows R and C, and returns the
// screen the filter footer chooses.
console::ScreenId ImpedanceCompensationScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::crossover
