// Main-menu entry 2: the panel cut sizes of a cabinet of known volume.
#pragma once

#include "cabinet/cut_sizes.h"
#include "console/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::cabinet {

// The values of one visit.
struct CutSizesState {
  float D = 0;     // cm
  float Vint = 0;  // L
  float e = 0;     // cm
  float d = 0;     // cm
  CutSizeRange range;
  float H = 0;  // cm, the chosen exterior height
  CutList list;
};

// Asks the driver, volume and wood, proposes a range of heights and lists
// the panels for the height chosen. Returns the main menu, quit, or the
// screen itself again (a fresh start after a volume too small).
console::ScreenId CutSizesScreen(console::TextScreen& screen);

// Asks the exterior height until it lies in the proposed range.
float ReadChosenHeight(console::TextScreen& screen, const CutSizeRange& range);

// Computes the cut list for state.H and prints it on rows 17 to 21.
void ShowCutList(console::TextScreen& screen, CutSizesState& state);

// The footer of the too-small branch: 1 a fresh start, 2 main menu, 3 quit.
console::ScreenId VolumeTooSmallFooter(console::TextScreen& screen);
// The footer under the cut list: 1 another height, 2 main menu, 3 quit.
int CutListFooter(console::TextScreen& screen);

}  // namespace kaldorex::cabinet
