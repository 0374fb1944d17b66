/*
 * Draws a menu table and reads the choice made from it. Both calls need the same table, since an
 * entry's position is its key: a hidden entry must keep its place or the later keys shift.
 */
#include "console/menus.h"

#include "console/colors.h"
#include "console/text_screen.h"

namespace kaldorex::console {

void DrawMenuEntries(TextScreen& screen, int column, std::span<const MenuEntry> entries) {
  for (const MenuEntry& entry : entries) {
    if (entry.text.empty()) continue;
    screen.MoveCursor(entry.row, column);
    screen.SetColor(entry.color);
    screen.PrintText(entry.text, true);
  }
  screen.SetColor(kLightGrey);
}

ScreenId ReadMenuChoice(TextScreen& screen, std::span<const MenuEntry> entries) {
  for (;;) {
    screen.WaitForKey();
    const int choice = screen.ReadMenuKey();
    // Key 1 is index 0. With an empty table no key ends the loop.
    if (choice >= 1 && choice <= static_cast<int>(entries.size())) {
      return entries[static_cast<std::size_t>(choice - 1)].next;
    }
  }
}

}  // namespace kaldorex::console
