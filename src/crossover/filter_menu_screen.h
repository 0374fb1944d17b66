// Main-menu entry 4: the framed menu of the passive-crossover calculators.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::crossover {

// Draws the menu and returns the calculator or the main menu chosen with
// keys 1 to 6.
console::ScreenId FilterMenuScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::crossover
