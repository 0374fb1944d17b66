// F2 on the terminal: the screen's text as a new file in the working folder.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace kaldorex::terminal {

// Why a save failed, as FileErrorText words it, a refused operation too
// told as a refused permission.
std::string SaveFailureReason(int error);

// Writes `text` to a new file named after `now` in local time
// (console::ScreenFileName) in `folder`, the working folder when empty. A
// name already taken gets the next copy number; no file is ever overwritten,
// and one that could not be written whole is removed.
console::ScreenSave WriteScreenFile(std::string_view text, std::time_t now,
                                    const std::string& folder = {});

}  // namespace kaldorex::terminal
