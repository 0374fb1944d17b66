// Main-menu entry 5: a driver's small-signal parameters measured from its
// impedance curve and an added mass.
#pragma once

#include "console/screen_id.h"
#include "console/status_line.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::measure {

// The footer's fourth key, told on the message line past the columns its
// clearing wipes: the measured driver into its box.
inline constexpr console::StatusText kCabinetHint{71, console::kGreen, "4:Enceinte"};

// One measurement pass, its results and its driver kept in the design's
// memory; returns this screen again, the main menu, quit, or (key 4) the
// driver in its cabinet, with the measured driver as the design's, to be
// typed in there.
console::ScreenId DriverMeasurementScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::measure
