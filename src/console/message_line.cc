/*
 * Writes and blanks the message line. ShowRangeError changes the background too, so it resets all
 * three colours afterwards.
 */
#include "console/message_line.h"

#include <string>

#include "console/colors.h"
#include "console/status_line.h"
#include "console/text_screen.h"

namespace kaldorex::console {

void ShowRangeError(TextScreen& screen, std::string_view text) {
  screen.MoveCursor(kStatusRow, kRangeMessageColumn);
  screen.SetColor(kRangeMessageColor.foreground + (kRangeMessageColor.blink ? kBlink : 0),
                  kRangeMessageColor.background, kBlack);
  screen.PrintText(text);
  screen.SetColor(kLightGrey, kBlack, kBlack);
}

// Sets no colour itself: the blanks take the current one, which is light grey on black after
// ShowRangeError.
void ClearMessageLine(TextScreen& screen) {
  screen.MoveCursor(kStatusRow, 1);
  screen.PrintText(std::string(kMessageLineWidth, ' '));
}

}  // namespace kaldorex::console
