/*
 * Maps screen identifiers to the cabinet functions that run them. CabinetHas tells whether a
 * screen belongs here and RunCabinet runs it; the two switches must name the same screens.
 */
#include "app/routes.h"
#include "cabinet/cut_sizes_screen.h"
#include "cabinet/driver_in_cabinet_screen.h"
#include "cabinet/vent_screen.h"

namespace kaldorex::app {

bool CabinetHas(Screen screen) {
  switch (screen) {
    case Screen::kDriverInCabinet:
    case Screen::kCutSizes:
    case Screen::kVentMenu:
      return true;
    default:
      return false;
  }
}

std::optional<ScreenId> RunCabinet(console::TextScreen& screen, ScreenId id) {
  switch (id.screen) {
    case Screen::kDriverInCabinet:
      return cabinet::DriverInCabinetScreen(screen);
    case Screen::kCutSizes:
      return cabinet::CutSizesScreen(screen);
    case Screen::kVentMenu:
      return cabinet::VentMenuScreen(screen);
    default:
      // Nothing returned lets RunScreen go on to the next module.
      return std::nullopt;
  }
}

}  // namespace kaldorex::app
