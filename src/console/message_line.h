// Row 25, the message line: the range message of a refused value.
#pragma once

#include <string_view>

namespace kaldorex::console {

class TextScreen;

// The text on the message line, in the range message's colours; then light
// grey on black.
void ShowRangeError(TextScreen& screen, std::string_view text);
// The message line's columns blank.
void ClearMessageLine(TextScreen& screen);

}  // namespace kaldorex::console
