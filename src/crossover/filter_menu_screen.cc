/*
 * Draws two frames, a title and a table of entries, then lets the console's menu reader turn a key
 * into a screen. One table feeds both the drawing and the reading, so an entry's text and its
 * destination stay together.
 */
#include "crossover/filter_menu_screen.h"

#include <array>

#include "console/box.h"
#include "console/colors.h"
#include "console/menus.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::MenuEntry;
using console::Screen;

constexpr int kEntryColumn = 15;

constexpr std::array kEntries{
    MenuEntry{9, kLightGrey, "1°) Filtres passifs 2 voies 6,12,18 dB/oct", {Screen::kTwoWayFilter}},
    MenuEntry{
        11, kLightGrey, "2°) Filtres passifs 3 voies 6,12    dB/oct", {Screen::kThreeWayFilter}},
    MenuEntry{13, kLightGrey, "3°) Medium Filler au 1er ordre (Varn)", {Screen::kMediumFiller}},
    MenuEntry{
        15, kLightGrey, "4°) Compensation d'impédance boomer", {Screen::kImpedanceCompensation}},
    MenuEntry{17, kLightGrey, "5°) Atténuation d'un HP", {Screen::kAttenuation}},
    MenuEntry{21, kGreen, "6°) --- Retour au menu principal ---", {Screen::kMainMenu}},
};

void DrawMenu(console::TextScreen& screen) {
  screen.ClearScreen();
  // This frame spans rows 1 to 4, around the two title lines; the second spans rows 7 to 23,
  // around entries on rows 9 to 21.
  console::DrawFrame(screen, 1, 2, 4, 77, kDarkGrey);
  // PrintText uses the current colour, so it is set before the title lines.
  screen.SetColor(kCyan);
  screen.MoveCursor(2, 20);
  screen.PrintText("***** FILTRES PASSIFS 2 et 3 VOIES *****", true);
  screen.MoveCursor(3, 27);
  screen.PrintText("pour enceintes acoustiques", true);
  console::DrawFrame(screen, 7, 5, 23, 74, kDarkGrey);
  console::DrawMenuEntries(screen, kEntryColumn, kEntries);
}

}  // namespace

console::ScreenId FilterMenuScreen(console::TextScreen& screen, design::Design&) {
  DrawMenu(screen);
  return console::ReadMenuChoice(screen, kEntries);
}

}  // namespace kaldorex::crossover
