// Main-menu entry 5: a driver's small-signal parameters measured from its
// impedance curve and an added mass.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::measure {

// One measurement pass; returns this screen again, the main menu or quit.
console::ScreenId DriverMeasurementScreen(console::TextScreen& screen);

}  // namespace kaldorex::measure
