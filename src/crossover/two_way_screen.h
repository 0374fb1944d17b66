// Filter-menu entry 1: the 2-way crossovers at 6, 12 and 18 dB/oct.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::crossover {

// Asks f0 and the two impedances, shows the four alignments at once and
// returns the screen the filter footer chooses.
console::ScreenId TwoWayFilterScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::crossover
