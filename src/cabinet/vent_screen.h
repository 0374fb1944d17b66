// Main-menu entry 3: the vent calculator. Its menu stays on screen and each
// calculation runs below it.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::cabinet {

// Runs calculations until key 5, then returns the main menu.
console::ScreenId VentMenuScreen(console::TextScreen& screen);

// One validated field each; the value accepted.
float ReadVentLength(console::TextScreen& screen);
float ReadVentSection(console::TextScreen& screen);
float ReadResonanceFrequency(console::TextScreen& screen);
float ReadCabinetVolume(console::TextScreen& screen);

// 77 blanks at column 1 of rows 12 to 23.
void ClearVentWorkArea(console::TextScreen& screen);

// At the cursor, a remark on a vent length (cm) too short or too long.
void VentLengthWarnings(console::TextScreen& screen, float length);

}  // namespace kaldorex::cabinet
