// Row 25, the message line: the range message of a refused value.
#pragma once

#include <string_view>

namespace kaldorex::console {

class TextScreen;

// The text on row 25 from column 10, blinking yellow on red; then light
// grey on black.
void ShowRangeError(TextScreen& screen, std::string_view text);
// Row 25, columns 1 to 70, blank.
void ClearMessageLine(TextScreen& screen);

}  // namespace kaldorex::console
