// Main-menu entry 2: the panel cut sizes of a cabinet of known volume.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::cabinet {

// Asks the driver, volume and wood, proposes a range of heights and lists
// the panels for the height chosen. Returns the main menu, quit, or the
// screen itself again (a fresh start after a volume too small).
console::ScreenId CutSizesScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::cabinet
