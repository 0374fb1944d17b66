#include "app/screens.h"

namespace kaldorex::app {

bool ScreenAvailable(Screen screen) {
  switch (screen) {
    case Screen::kQuit:
    case Screen::kMainMenu:
    case Screen::kAbout:
      return true;
    default:
      return false;
  }
}

ScreenId RunScreen(console::TextScreen& screen, ScreenId id) {
  switch (id.screen) {
    case Screen::kMainMenu:
      return MainMenuScreen(screen);
    case Screen::kAbout:
      return AboutScreen(screen);
    default:
      return {Screen::kMainMenu};
  }
}

int RunScreens(console::TextScreen& screen) {
  ScreenId current{Screen::kMainMenu};
  while (current.screen != Screen::kQuit) current = RunScreen(screen, current);
  screen.ClearScreen();
  screen.EndProgram();
}

}  // namespace kaldorex::app
