/*
 * Draws a double-line box glyph by glyph, after refusing any rectangle that does not fit, and
 * leaves the colour light grey for whatever is printed next.
 */
#include "console/box.h"

#include "console/colors.h"
#include "console/text_screen.h"

namespace kaldorex::console {
namespace {

void Put(TextScreen& screen, int row, int column, const char* glyph) {
  screen.MoveCursor(row, column);
  screen.PrintText(glyph);
}

}  // namespace

void DrawFrame(TextScreen& screen, int row1, int column1, int row2, int column2, int color) {
  // A box may not touch the last column.
  if (row1 < 1 || row2 > 25 || row1 > row2 || column1 < 1 || column2 > 79 || column1 > column2) {
    return;
  }
  screen.SetColor(color);
  Put(screen, row1, column1, "╔");
  Put(screen, row1, column2, "╗");
  Put(screen, row2, column1, "╚");
  Put(screen, row2, column2, "╝");
  // Sides and edges stop short of the corners already drawn: a box on rows 1 to 3 and columns 12
  // to 68 gets sides on row 2 only and edges from column 13 to 67.
  for (int r = row1 + 1; r <= row2 - 1; ++r) {
    Put(screen, r, column1, "║");
    Put(screen, r, column2, "║");
  }
  for (int c = column1 + 1; c <= column2 - 1; ++c) {
    Put(screen, row1, c, "═");
    Put(screen, row2, c, "═");
  }
  screen.SetColor(kLightGrey);
}

}  // namespace kaldorex::console
