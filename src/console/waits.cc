/*
 * Blocks until a key is queued, takes exactly one, and repeats until that key is a space; the page
 * functions wrap this wait with a prompt and a short pause.
 */
#include "console/waits.h"

#include "console/status_line.h"
#include "console/text_screen.h"

namespace kaldorex::console {

void WaitForSpace(TextScreen& screen) {
  for (;;) {
    screen.WaitForKey();
    if (screen.PollKey() == Key::Character(' ')) return;
  }
}

void WaitSpaceNextPage(TextScreen& screen) {
  screen.Pause(0.1);
  ShowStatusText(screen, kNextPagePrompt);
  WaitForSpace(screen);
  screen.ClearScreen();
}

void WaitSpaceLastPage(TextScreen& screen) {
  ShowStatusText(screen, kLastPagePrompt);
  screen.Pause(0.5);
  WaitForSpace(screen);
}

}  // namespace kaldorex::console
