#include "console/waits.h"

#include "console/colors.h"
#include "console/text_screen.h"

namespace kaldorex::console {
namespace {

void WaitForSpace(TextScreen& screen) {
  for (;;) {
    screen.WaitForKey();
    if (screen.PollKey()[0] == ' ') return;
  }
}

}  // namespace

void ShowNextPagePrompt(TextScreen& screen) {
  screen.SetColor(kGreen);
  screen.MoveCursor(25, 54);
  screen.PrintText(".../... = barre espace");
  screen.SetColor(kLightGrey);
}

void ShowLastPagePrompt(TextScreen& screen) {
  screen.SetColor(kGreen);
  screen.MoveCursor(25, 64);
  screen.PrintText("barre espace ...");
  screen.SetColor(kLightGrey);
}

void WaitSpaceNextPage(TextScreen& screen) {
  screen.Pause(0.1);
  ShowNextPagePrompt(screen);
  WaitForSpace(screen);
  screen.ClearScreen();
}

void WaitSpaceLastPage(TextScreen& screen) {
  ShowLastPagePrompt(screen);
  screen.Pause(0.5);
  WaitForSpace(screen);
}

}  // namespace kaldorex::console
