#include "crossover/filter_menu_screen.h"

#include <array>
#include <string_view>

#include "console/colors.h"
#include "console/frame.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

struct MenuEntry {
  int row;
  int color;
  std::string_view text;
  console::Screen next;
};

constexpr int kEntryColumn = 15;

constexpr std::array kEntries{
    MenuEntry{9, kLightGrey, "1°) Filtres passifs 2 voies 6,12,18 dB/oct",
              console::Screen::kTwoWayFilter},
    MenuEntry{11, kLightGrey, "2°) Filtres passifs 3 voies 6,12    dB/oct",
              console::Screen::kThreeWayFilter},
    MenuEntry{13, kLightGrey, "3°) Medium Filler au 1er ordre (Varn)",
              console::Screen::kMediumFiller},
    MenuEntry{15, kLightGrey, "4°) Compensation d'impédance boomer",
              console::Screen::kImpedanceCompensation},
    MenuEntry{17, kLightGrey, "5°) Atténuation d'un HP", console::Screen::kAttenuation},
    MenuEntry{21, kGreen, "6°) --- Retour au menu principal ---", console::Screen::kMainMenu},
};

void DrawMenu(console::TextScreen& screen) {
  screen.ClearScreen();
  console::DrawFrame(screen, 1, 2, 4, 77, kDarkGrey);
  screen.SetColor(kCyan);
  screen.MoveCursor(2, 20);
  screen.PrintText("***** FILTRES PASSIFS 2 et 3 VOIES *****", true);
  screen.MoveCursor(3, 27);
  screen.PrintText("pour enceintes acoustiques", true);
  console::DrawFrame(screen, 7, 5, 23, 74, kDarkGrey);
  for (const MenuEntry& entry : kEntries) {
    screen.MoveCursor(entry.row, kEntryColumn);
    screen.SetColor(entry.color);
    screen.PrintText(entry.text, true);
  }
  screen.SetColor(kLightGrey);
}

}  // namespace

console::ScreenId FilterMenuScreen(console::TextScreen& screen) {
  DrawMenu(screen);
  for (;;) {
    screen.WaitForKey();
    const int choice = screen.ReadMenuKey();
    if (choice < 1 || choice > static_cast<int>(kEntries.size())) continue;
    return {kEntries[static_cast<std::size_t>(choice - 1)].next};
  }
}

}  // namespace kaldorex::crossover
