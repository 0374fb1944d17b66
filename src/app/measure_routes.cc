/*
 * Runs the one measurement screen; for any other screen it returns nothing, so that RunScreen can
 * try the next module.
 */
#include "app/routes.h"
#include "measure/driver_measurement_screen.h"

namespace kaldorex::app {

bool MeasureHas(Screen screen) {
  return screen == Screen::kDriverMeasurement;
}

std::optional<ScreenId> RunMeasure(console::TextScreen& screen, ScreenId id) {
  if (id.screen != Screen::kDriverMeasurement) return std::nullopt;
  return measure::DriverMeasurementScreen(screen);
}

}  // namespace kaldorex::app
