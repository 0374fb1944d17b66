#include "console/waits.h"

#include "console/status_line.h"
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
  ShowStatusText(screen, kNextPagePrompt);
}

void ShowLastPagePrompt(TextScreen& screen) {
  ShowStatusText(screen, kLastPagePrompt);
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
