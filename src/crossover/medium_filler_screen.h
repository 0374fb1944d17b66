// Filter-menu entry 3: the first-order medium filler.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::crossover {

// Asks the band and the medium's impedances, shows C and L, and returns
// the screen the filter footer chooses.
console::ScreenId MediumFillerScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::crossover
