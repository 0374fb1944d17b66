#include "app/routes.h"

namespace kaldorex::app {

bool MeasureHas(Screen) { return false; }

std::optional<ScreenId> RunMeasure(console::TextScreen&, ScreenId) { return std::nullopt; }

}  // namespace kaldorex::app
