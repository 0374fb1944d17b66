// Double-line frames around titles and menus.
#pragma once

namespace kaldorex::console {

class TextScreen;

// Draws nothing when the rectangle leaves rows 1-25 or columns 1-79, or is
// inverted; otherwise the frame in `color`, then light grey.
void DrawFrame(TextScreen& screen, int row1, int column1, int row2, int column2, int color);

}  // namespace kaldorex::console
