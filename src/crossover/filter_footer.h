// The footer that ends every crossover calculator.
#pragma once

#include <functional>

#include "console/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::crossover {

// 1: the filter menu, 2: the main menu, 3: quit.
console::ScreenId FilterFooter(console::TextScreen& screen);
// The same with a fourth key, told beside the footer on row 25: 4 runs
// `curves`, and the footer waits again.
console::ScreenId FilterFooter(console::TextScreen& screen, const std::function<void()>& curves);

}  // namespace kaldorex::crossover
