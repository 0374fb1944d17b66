#include "console/message_line.h"

#include <string>

#include "console/colors.h"
#include "console/text_screen.h"

namespace kaldorex::console {

void ShowRangeError(TextScreen& screen, std::string_view text) {
  screen.MoveCursor(25, 10);
  // Background 12 is taken as red, as the palette takes it mod 8.
  screen.SetColor(kYellow + kBlink, kLightRed, kBlack);
  screen.PrintText(text);
  screen.SetColor(kLightGrey, kBlack, kBlack);
}

void ClearMessageLine(TextScreen& screen) {
  screen.MoveCursor(25, 1);
  screen.PrintText(std::string(70, ' '));
}

}  // namespace kaldorex::console
