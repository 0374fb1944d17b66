#include "app/routes.h"

namespace kaldorex::app {

bool CrossoverHas(Screen) { return false; }

std::optional<ScreenId> RunCrossover(console::TextScreen&, ScreenId) { return std::nullopt; }

}  // namespace kaldorex::app
