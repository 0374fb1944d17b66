// Main-menu entry 4: the framed menu of the passive-crossover calculators.
#pragma once

#include <functional>

#include "app/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::crossover {

// Which screens the program has; the shell's answer is passed in so that
// this module does not depend on the shell.
using ScreenAvailability = std::function<bool(app::Screen)>;

// Draws the menu and returns the calculator or the main menu chosen with
// keys 1 to 6. The key of a calculator not yet available is ignored.
app::ScreenId FilterMenuScreen(console::TextScreen& screen, const ScreenAvailability& available);

}  // namespace kaldorex::crossover
