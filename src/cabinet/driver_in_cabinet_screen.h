// Main-menu entry 1: a driver in a bass-reflex cabinet and in a closed box,
// with the figures of a volume the user chooses.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::cabinet {

// Asks the driver, shows both tables and runs the footer; returns the main
// menu or quit.
console::ScreenId DriverInCabinetScreen(console::TextScreen& screen);

}  // namespace kaldorex::cabinet
