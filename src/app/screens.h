// The shell: the screen-state loop, the main menu and About.
#pragma once

#include "console/screen_id.h"
#include "console/status_line.h"
#include "console/text_screen.h"
#include "design/design.h"
#include "design/memory.h"

namespace kaldorex::app {

using console::Screen;
using console::ScreenId;

// Runs screens from the main menu until the quit state, then clears the
// screen and ends the program with status 0. Every screen works on `design`.
[[noreturn]] void RunScreens(console::TextScreen& screen, design::Design& design);

// Runs the screen function of `id` and returns the next screen.
ScreenId RunScreen(console::TextScreen& screen, ScreenId id, design::Design& design);

ScreenId MainMenuScreen(console::TextScreen& screen);
ScreenId AboutScreen(console::TextScreen& screen);
// About's way back, on row 25.
inline constexpr console::StatusText kAboutPrompt{48, console::kGreen,
                                                  "Barre espace pour retour menu."};

}  // namespace kaldorex::app
