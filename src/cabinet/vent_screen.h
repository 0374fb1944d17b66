// Main-menu entry 3: the vent calculator. Its menu stays on screen and each
// calculation runs below it.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::cabinet {

// Runs calculations until key 5, then returns the main menu.
console::ScreenId VentMenuScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::cabinet
