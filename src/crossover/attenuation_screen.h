// Filter-menu entry 5: the attenuation of a driver.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::crossover {

// Asks the attenuation and the driver's impedance, shows the series
// resistor and the constant-impedance pair, and returns the screen the
// filter footer chooses.
console::ScreenId AttenuationScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::crossover
