/*
 * Draws the main menu and turns the key pressed into the next screen. One table holds both what is
 * drawn and where each entry leads, so the picture and the choices cannot drift apart.
 */
#include <array>

#include "app/screens.h"
#include "console/box.h"
#include "console/colors.h"
#include "console/menus.h"

namespace kaldorex::app {

using namespace console::colors;

namespace {

using console::MenuEntry;

constexpr int kEntryColumn = 15;

// The position in the table decides the key: the ninth entry answers to key 9. The digit in the
// text is only drawn, so moving an entry means changing its text too.
constexpr std::array kEntries{
    MenuEntry{6, kCyan, "1)   Montage d'un HP en ENCEINTE", {Screen::kDriverInCabinet}},
    MenuEntry{8, kCyan, "2)   COTES MENUISERIE à volume connu ", {Screen::kCutSizes}},
    MenuEntry{10, kCyan, "3)   EVENT Helmholz/Snyder", {Screen::kVentMenu}},
    MenuEntry{12, kCyan, "4)   FILTRES 2 et 3 voies, compensation Z boomer", {Screen::kFilterMenu}},
    MenuEntry{
        14, kCyan, "5)   Détermination expérimentale PARAMETRES HP", {Screen::kDriverMeasurement}},
    MenuEntry{16, kCyan, "6)   Petit formulaire ...", {Screen::kFormularyMenu}},
    MenuEntry{18, kGreen, "7)            ----- QUITTER -----", {Screen::kQuit}},
    MenuEntry{20, kDarkGrey, "8)   A propos de...", {Screen::kAbout}},
    // Key 9 quits too, although the menu shows no entry 9.
    MenuEntry{0, kLightGrey, "", {Screen::kQuit}},
};

}  // namespace

ScreenId MainMenuScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  screen.SetColor(kLightGrey);
  console::DrawFrame(screen, 1, 10, 3, 66, kDarkGrey);
  screen.SetColor(kLightBlue);
  screen.MoveCursor(2, 14);
  screen.PrintText("***** MENU PRINCIPAL DU PROGRAMME KALDOREX ***** ", true);
  // This frame spans rows 4 to 23 and has to enclose the entries, which stand on rows 6 to 20.
  console::DrawFrame(screen, 4, 10, 23, 66, kBrown);
  console::DrawMenuEntries(screen, kEntryColumn, kEntries);
  return console::ReadMenuChoice(screen, kEntries);
}

}  // namespace kaldorex::app
