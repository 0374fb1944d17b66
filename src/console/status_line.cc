/*
 * Puts a text on row 25 and returns to light grey, so later prints do not take its colour.
 */
#include "console/status_line.h"

#include "console/text_screen.h"

namespace kaldorex::console {

void ShowStatusText(TextScreen& screen, const StatusText& text) {
  screen.MoveCursor(kStatusRow, text.column);
  screen.SetColor(text.color);
  screen.PrintText(text.text);
  screen.SetColor(kLightGrey);
}

}  // namespace kaldorex::console
