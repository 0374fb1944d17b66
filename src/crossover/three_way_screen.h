// Filter-menu entry 2: the 3-way crossovers at 6 and 12 dB/oct.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::crossover {

// Asks the two crossover frequencies and the four impedances, shows the
// summary and the three alignments on a fresh page, and returns the screen
// the filter footer chooses.
console::ScreenId ThreeWayFilterScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::crossover
