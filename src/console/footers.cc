/*
 * Shows a footer on row 24, waits for a valid choice and turns it into the next screen.
 */
#include "console/footers.h"

#include "console/colors.h"
#include "console/text_screen.h"

namespace kaldorex::console {

int SubMenuFooter(TextScreen& screen, const Footer& footer, int choices) {
  screen.MoveCursor(24, footer.column);
  screen.SetColor(kGreen);
  screen.PrintText(footer.text);
  screen.SetColor(kLightGrey);
  for (;;) {
    screen.WaitForKey();
    int choice = screen.ReadMenuKey();
    // Keys outside 1 to `choices` are dropped, so callers never see them.
    if (choice >= 1 && choice <= choices) return choice;
  }
}

ScreenId FooterChoice(int choice, ScreenId first) {
  switch (choice) {
    case 1:
      return first;
    case 2:
      return {Screen::kMainMenu};
    default:
      return {Screen::kQuit};
  }
}

ScreenId FooterScreen(TextScreen& screen, const Footer& footer, ScreenId first) {
  // Relies on the default of three choices, because FooterChoice treats everything except 1 and 2
  // as quitting.
  return FooterChoice(SubMenuFooter(screen, footer), first);
}

}  // namespace kaldorex::console
