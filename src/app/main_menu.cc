#include <array>
#include <string_view>

#include "app/screens.h"
#include "console/frame.h"

namespace kaldorex::app {
namespace {

struct MenuEntry {
  int row;
  int color;
  std::string_view text;
};

constexpr std::array<MenuEntry, 8> kEntries = {{
    {6, 3, "1)   Montage d'un HP en ENCEINTE"},
    {8, 3, "2)   COTES MENUISERIE à volume connu "},
    {10, 3, "3)   EVENT Helmholz/Snyder"},
    {12, 3, "4)   FILTRES 2 et 3 voies, compensation Z boomer"},
    {14, 3, "5)   Détermination expérimentale PARAMETRES HP"},
    {16, 3, "6)   Petit formulaire ..."},
    {18, 2, "7)            ----- QUITTER -----"},
    {20, 8, "8)   A propos de..."},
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
  screen.SetColor(7);
  console::DrawFrame(screen, 1, 10, 3, 66, 8);
  screen.SetColor(9);
  screen.MoveCursor(2, 14);
  screen.PrintText("***** MENU PRINCIPAL DU PROGRAMME KALDOREX ***** ", true);
  console::DrawFrame(screen, 4, 10, 23, 66, 6);
  for (const MenuEntry& entry : kEntries) {
    screen.MoveCursor(entry.row, 15);
    screen.SetColor(entry.color);
    screen.PrintText(entry.text, true);
  }
  screen.SetColor(7);
  for (;;) {
    screen.WaitForKey();
    int choice = screen.ReadMenuKey();
    if (choice < 1 || choice > 9) continue;
    return {kChoices[static_cast<std::size_t>(choice)]};
  }
}

}  // namespace kaldorex::app
