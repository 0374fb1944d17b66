#include "app/routes.h"

namespace kaldorex::app {

bool CabinetHas(Screen) { return false; }

std::optional<ScreenId> RunCabinet(console::TextScreen&, ScreenId) { return std::nullopt; }

}  // namespace kaldorex::app
