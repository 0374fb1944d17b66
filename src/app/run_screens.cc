/*
 * Moves from screen to screen: each one returns its successor, and the loop ends on kQuit. The
 * shell's own screens are run directly, the others by asking the modules in turn.
 */
#include "app/routes.h"
#include "app/screens.h"

namespace kaldorex::app {

bool ScreenAvailable(Screen screen) {
  switch (screen) {
    case Screen::kQuit:
    case Screen::kMainMenu:
    case Screen::kAbout:
      return true;
    default:
      return CabinetHas(screen) || CrossoverHas(screen) || MeasureHas(screen) ||
             FormularyHas(screen);
  }
}

ScreenId RunScreen(console::TextScreen& screen, ScreenId id) {
  if (id.screen == Screen::kMainMenu) return MainMenuScreen(screen);
  if (id.screen == Screen::kAbout) return AboutScreen(screen);
  // The modules share no screen, so the first answer is the only one and their order does not
  // matter.
  if (auto next = RunCabinet(screen, id)) return *next;
  if (auto next = RunCrossover(screen, id)) return *next;
  if (auto next = RunMeasure(screen, id)) return *next;
  if (auto next = RunFormulary(screen, id)) return *next;
  // No module took the screen, so the loop goes on from the main menu.
  return {Screen::kMainMenu};
}

int RunScreens(console::TextScreen& screen) {
  ScreenId current{Screen::kMainMenu};
  while (current.screen != Screen::kQuit) current = RunScreen(screen, current);
  screen.ClearScreen();
  screen.EndProgram();
}

}  // namespace kaldorex::app
