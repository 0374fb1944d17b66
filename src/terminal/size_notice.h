// The notice shown instead of the screen on a terminal under 80x25.
#pragma once

#include <string>
#include <vector>

namespace kaldorex::terminal {

// The notice's lines, word-wrapped to `columns` and cut to `rows` lines, in
// the terminal's encoding.
std::vector<std::string> SmallTerminalNotice(int columns, int rows, bool utf8);

}  // namespace kaldorex::terminal
