// Menus as tables: each entry's place, colour and text, and the screen its
// digit leads to.
#pragma once

#include <span>
#include <string_view>

#include "console/colors.h"
#include "console/screen_id.h"

namespace kaldorex::console {

class TextScreen;

// Entry k of a table answers key k. An entry with no text is a key the
// menu takes without showing it.
struct MenuEntry {
  int row = 1;
  int color = kLightGrey;
  std::string_view text;
  ScreenId next;
};

// Each entry with a text at (row, column) in its colour, ending its line;
// then light grey.
void DrawMenuEntries(TextScreen& screen, int column, std::span<const MenuEntry> entries);

// Waits for the digit of an entry and returns where it leads; every other
// key is ignored.
ScreenId ReadMenuChoice(TextScreen& screen, std::span<const MenuEntry> entries);

}  // namespace kaldorex::console
