/*
 * Draws a fixed page of text, waits for the user and goes back to the main menu. Rows and columns
 * are set by hand, with the credits printed in one run between two placed blocks. The prompt is
 * shown last, just before the wait, so the page is complete when the program stops for a key.
 */
#include <array>
#include <string_view>

#include "app/screens.h"
#include "console/colors.h"
#include "console/waits.h"

namespace kaldorex::app {

using namespace console::colors;

namespace {

// The size must follow the number of lines: a larger one would print empty entries, a smaller one
// does not compile.
constexpr std::array<std::string_view, 6> kCredits = {
    "    Programme écrit et entretenu par l'équipe kaldorex.",
    "    Il aide l'amateur à concevoir ses enceintes : volume et accord",
    "    bass-reflex, enceinte close, cotes de menuiserie, évents, filtres",
    "    passifs 2 et 3 voies, mesure des paramètres d'un haut-parleur.",
    "    Tout se fait au clavier ; vos valeurs sont gardées d'une fois sur l'autre.",
    "    Les résultats sont des estimations : confirmez-les par la mesure.",
};

}  // namespace

ScreenId AboutScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  screen.SetColor(kCyan);
  screen.MoveCursor(1, 25);
  screen.PrintText("A propos de KALDOREX.EXE", true);
  screen.SetColor(kLightGrey);
  screen.MoveCursor(3, 5);
  screen.PrintText("KALDOREX : calculs pour la construction d'enceintes acoustiques", true);
  screen.MoveCursor(4, 50);
  // Fixed text, independent of the KALDOREX_VERSION that --version prints.
  screen.PrintText("Version 8  du 12/02/2001", true);
  screen.PrintText("", true);
  for (std::string_view line : kCredits) screen.PrintText(line, true);
  screen.SetColor(kYellow);
  screen.MoveCursor(13, 18);
  screen.PrintText("Programme fourni tel quel, sans aucune garantie.", true);
  // Back to grey, so that the yellow is kept for the warning alone.
  screen.SetColor(kLightGrey);
  screen.MoveCursor(17, 1);
  screen.PrintText("             Vos suggestions, rapports de plantage sont les bienvenus, ", true);
  screen.PrintText("      ainsi que toute donnée théorique ayant trait aux divers", true);
  screen.PrintText("      modèles de calculs etc... ", true);
  screen.MoveCursor(22, 30);
  screen.PrintText("Bons Bricolages.", true);
  screen.PrintText("", true);
  console::ShowStatusText(screen, kAboutPrompt);
  console::WaitForSpace(screen);
  return {Screen::kMainMenu};
}

}  // namespace kaldorex::app
