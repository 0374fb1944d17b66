#include "app/routes.h"

namespace kaldorex::app {

bool FormularyHas(Screen) { return false; }

std::optional<ScreenId> RunFormulary(console::TextScreen&, ScreenId) { return std::nullopt; }

}  // namespace kaldorex::app
