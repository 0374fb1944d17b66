// The footer that ends every crossover calculator.
#pragma once

#include "console/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::crossover {

// 1: the filter menu, 2: the main menu, 3: quit.
console::ScreenId FilterFooter(console::TextScreen& screen);

}  // namespace kaldorex::crossover
