/*
 * Maps the filter screens to the crossover functions that run them. CrossoverHas and RunCrossover
 * must name the same screens: one that only CrossoverHas knew would be reported as available, yet
 * RunScreen would fall back to the main menu.
 */
#include "app/routes.h"
#include "app/screens.h"
#include "crossover/attenuation_screen.h"
#include "crossover/filter_menu_screen.h"
#include "crossover/impedance_compensation_screen.h"
#include "crossover/medium_filler_screen.h"
#include "crossover/three_way_screen.h"
#include "crossover/two_way_screen.h"

namespace kaldorex::app {

bool CrossoverHas(Screen screen) {
  switch (screen) {
    case Screen::kFilterMenu:
    case Screen::kTwoWayFilter:
    case Screen::kThreeWayFilter:
    case Screen::kMediumFiller:
    case Screen::kImpedanceCompensation:
    case Screen::kAttenuation:
      return true;
    default:
      return false;
  }
}

std::optional<ScreenId> RunCrossover(console::TextScreen& screen, ScreenId id) {
  switch (id.screen) {
    case Screen::kFilterMenu:
      // The menu receives the test for the whole program as a function, so it can ask about any
      // screen without knowing the modules. For its own filters that test comes back to
      // CrossoverHas.
      return crossover::FilterMenuScreen(screen, ScreenAvailable);
    case Screen::kTwoWayFilter:
      return crossover::TwoWayFilterScreen(screen);
    case Screen::kThreeWayFilter:
      return crossover::ThreeWayFilterScreen(screen);
    case Screen::kMediumFiller:
      return crossover::MediumFillerScreen(screen);
    case Screen::kImpedanceCompensation:
      return crossover::ImpedanceCompensationScreen(screen);
    case Screen::kAttenuation:
      return crossover::AttenuationScreen(screen);
    default:
      return std::nullopt;
  }
}

}  // namespace kaldorex::app
