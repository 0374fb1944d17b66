// The shell: the screen-state loop, the main menu and About.
#pragma once

#include "app/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::app {

// Runs screens from the main menu until the quit state; returns the exit status.
int RunScreens(console::TextScreen& screen);

// Runs the screen function of `id` and returns the next screen.
ScreenId RunScreen(console::TextScreen& screen, ScreenId id);

// True when the screen is built into the program; the main menu ignores
// the keys of the others.
bool ScreenAvailable(Screen screen);

ScreenId MainMenuScreen(console::TextScreen& screen);
ScreenId AboutScreen(console::TextScreen& screen);

}  // namespace kaldorex::app
