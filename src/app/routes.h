// Each module's share of the screen-state loop: which screens it has, and
// running one of them.
#pragma once

#include <optional>

#include "app/screen_id.h"
#include "console/text_screen.h"

namespace kaldorex::app {

bool CabinetHas(Screen screen);
std::optional<ScreenId> RunCabinet(console::TextScreen& screen, ScreenId id);

bool CrossoverHas(Screen screen);
std::optional<ScreenId> RunCrossover(console::TextScreen& screen, ScreenId id);

bool MeasureHas(Screen screen);
std::optional<ScreenId> RunMeasure(console::TextScreen& screen, ScreenId id);

bool FormularyHas(Screen screen);
std::optional<ScreenId> RunFormulary(console::TextScreen& screen, ScreenId id);

}  // namespace kaldorex::app
