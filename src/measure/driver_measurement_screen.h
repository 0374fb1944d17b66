// Main-menu entry 5: a driver's small-signal parameters measured from its
// impedance curve and an added mass.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "design/memory.h"

namespace kaldorex::measure {

// One measurement pass, its results and its driver kept in `memory`;
// returns this screen again, the main menu, quit, or (key 4) the driver in
// its cabinet with the measured values typed in.
console::ScreenId DriverMeasurementScreen(console::TextScreen& screen, design::Memory& memory);

}  // namespace kaldorex::measure
