#include "app/routes.h"
#include "cabinet/driver_in_cabinet_screen.h"

namespace kaldorex::app {

bool CabinetHas(Screen screen) {
  switch (screen) {
    case Screen::kDriverInCabinet:
      return true;
    default:
      return false;
  }
}

std::optional<ScreenId> RunCabinet(console::TextScreen& screen, ScreenId id) {
  switch (id.screen) {
    case Screen::kDriverInCabinet:
      return cabinet::DriverInCabinetScreen(screen);
    default:
      return std::nullopt;
  }
}

}  // namespace kaldorex::app
