/*
 * Each placing function moves the cursor first, then prints. Those given a ScreenText also set its
 * colour and go back to light grey, so the next print does not inherit it; the one given a row and
 * column leaves the colour alone.
 */
#include "console/layout.h"

#include "console/colors.h"
#include "console/masks.h"
#include "console/text_screen.h"

namespace kaldorex::console {

void PrintAt(TextScreen& screen, const ScreenText& text, bool endLine) {
  screen.MoveCursor(text.row, text.column);
  screen.SetColor(text.color);
  screen.PrintText(text.text, endLine);
  screen.SetColor(kLightGrey);
}

// With endLine set, the line ends after each text, not just after the last.
void PrintAt(TextScreen& screen, std::span<const ScreenText> texts, bool endLine) {
  for (const ScreenText& text : texts) PrintAt(screen, text, endLine);
}

void PrintUsingAt(TextScreen& screen, const ScreenText& mask, std::initializer_list<double> values,
                  bool endLine) {
  screen.MoveCursor(mask.row, mask.column);
  screen.SetColor(mask.color);
  PrintUsing(screen, mask.text, values, endLine);
  screen.SetColor(kLightGrey);
}

void PrintUsingAt(TextScreen& screen, int row, int column, std::string_view mask,
                  std::initializer_list<double> values, bool endLine) {
  screen.MoveCursor(row, column);
  PrintUsing(screen, mask, values, endLine);
}

}  // namespace kaldorex::console
