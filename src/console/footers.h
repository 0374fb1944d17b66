// The sub-menu footers on row 24 that end a calculation.
#pragma once

#include <string_view>

#include "console/screen_id.h"

namespace kaldorex::console {

class TextScreen;

struct Footer {
  int column = 1;
  std::string_view text;
};

// The footer in green; returns the first choice from 1 to n.
int SubMenuFooter(TextScreen& screen, const Footer& footer, int choices = 3);

// The usual footer: 1 leads to `first`, 2 to the main menu, 3 quits.
ScreenId FooterScreen(TextScreen& screen, const Footer& footer, ScreenId first);

// The next screen of a choice of the usual footer.
ScreenId FooterChoice(int choice, ScreenId first);

}  // namespace kaldorex::console
