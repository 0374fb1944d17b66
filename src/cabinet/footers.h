// The footer that the driver screen and the cut sizes share.
#pragma once

#include "console/footers.h"

namespace kaldorex::cabinet {

// 1: another volume, 2: the main menu, 3: quit.
inline constexpr console::Footer kAnotherVolumeFooter{
    3, " -------  1:Autre volume      2:Menu principal      3:Quitter  -------"};

}  // namespace kaldorex::cabinet
