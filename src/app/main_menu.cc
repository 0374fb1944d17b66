#include <array>
#include <string_view>

#include "app/screens.h"
#include "console/colors.h"
#include "console/frame.h"

namespace kaldorex::app {

using namespace console::colors;

namespace {

struct MenuEntry {
  int row;
  int color;
  std::string_view text;
};

constexpr std::array<MenuEntry, 8> kEntries = {{
    {6, kCyan, "1)   Montage d'un HP en ENCEINTE"},
    {8, kCyan, "2)   COTES MENUISERIE à volume connu "},
    {10, kCyan, "3)   EVENT Helmholz/Snyder"},
    {12, kCyan, "4)   FILTRES 2 et 3 voies, compensation Z boomer"},
    {14, kCyan, "5)   Détermination expérimentale PARAMETRES HP"},
    {16, kCyan, "6)   Petit formulaire ..."},
    {18, kGreen, "7)            ----- QUITTER -----"},
    {20, kDarkGrey, "8)   A propos de..."},
}};

// Key 9 quits too, although the menu shows no entry 9.
constexpr std::array<Screen, 10> kChoices = {Screen::kMainMenu,      Screen::kDriverInCabinet,
                                             Screen::kCutSizes,      Screen::kVentMenu,
                                             Screen::kFilterMenu,    Screen::kDriverMeasurement,
                                             Screen::kFormularyMenu, Screen::kQuit,
                                             Screen::kAbout,         Screen::kQuit};

}  // namespace

ScreenId MainMenuScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  screen.SetColor(kLightGrey);
  console::DrawFrame(screen, 1, 10, 3, 66, kDarkGrey);
  screen.SetColor(kLightBlue);
  screen.MoveCursor(2, 14);
  screen.PrintText("***** MENU PRINCIPAL DU PROGRAMME KALDOREX ***** ", true);
  console::DrawFrame(screen, 4, 10, 23, 66, kBrown);
  for (const MenuEntry& entry : kEntries) {
    screen.MoveCursor(entry.row, 15);
    screen.SetColor(entry.color);
    screen.PrintText(entry.text, true);
  }
  screen.SetColor(kLightGrey);
  for (;;) {
    screen.WaitForKey();
    int choice = screen.ReadMenuKey();
    if (choice < 1 || choice > 9) continue;
    return {kChoices[static_cast<std::size_t>(choice)]};
  }
}

}  // namespace kaldorex::app
