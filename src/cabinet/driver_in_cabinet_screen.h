// Main-menu entry 1: a driver in a bass-reflex cabinet and in a closed box,
// with the figures of a volume the user chooses.
#pragma once

#include "console/screen_id.h"
#include "console/status_line.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::cabinet {

// The footer's fourth key, told on the message line past the columns its
// clearing wipes.
inline constexpr console::StatusText kCurvesHint{72, console::kGreen, "4:Courbes"};

// Asks the driver, makes it the design's, shows both tables and runs the
// footer; returns the main menu or quit. A driver handed over by the
// measurement is typed in first, as if by hand.
console::ScreenId DriverInCabinetScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::cabinet
