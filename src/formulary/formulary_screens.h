// Main-menu entry 6: the formulary menu and the help pages of its topics.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"
#include "formulary/formulary_pages.h"

namespace kaldorex::formulary {

// Draws the menu; returns the topic of keys 1 to 8, or the main menu for 9.
console::ScreenId FormularyMenuScreen(console::TextScreen& screen);

// Shows the pages of `topic` (1 to 8), each turned with the space bar;
// returns the formulary menu after the last one.
console::ScreenId FormularyTopicScreen(console::TextScreen& screen, int topic);

// Prints the rows of a page on the screen as it is, then sets light grey.
void DrawPage(console::TextScreen& screen, const FormularyPage& page);

}  // namespace kaldorex::formulary
