// Double-line boxes around titles and menus (DrawFrame). Not to be confused
// with the Frame of platform.h, the whole screen a device shows.
#pragma once

namespace kaldorex::console {

class TextScreen;

// Draws nothing when the rectangle leaves rows 1-25 or columns 1-79, or is
// inverted; otherwise the box in `color`, then light grey.
void DrawFrame(TextScreen& screen, int row1, int column1, int row2, int column2, int color);

}  // namespace kaldorex::console
