// The screen saved as text (F2): its lines, the file's name, and the notice
// on row 25 that says what became of it.
#pragma once

#include <ctime>
#include <string>

#include "console/platform.h"

namespace kaldorex::console {

// How long a notice stays on row 25 (TextScreen::ShowNotice).
inline constexpr double kSaveNoticeSeconds = 2.0;

// The 25 rows as UTF-8 lines, each without its trailing blanks and ended by
// a line feed.
std::string ScreenText(const CellGrid& cells);

// "kaldorex-AAAAMMJJ-HHMMSS.txt" for the local time `local`; from the second
// copy on, "-2", "-3"... before ".txt".
std::string ScreenFileName(const std::tm& local, int copy = 1);

// The notice of `outcome` (UTF-8), and its colour.
std::string SaveNoticeText(const ScreenSave& outcome);
ColorAttribute SaveNoticeColor(const ScreenSave& outcome);

}  // namespace kaldorex::console
