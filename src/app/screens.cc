/*
 * Moves from screen to screen through a single table that pairs each screen with its function.
 * RunScreens starts at the main menu and keeps calling RunScreen with the identifier the last
 * screen returned, until that is kQuit. The memory is passed through on every call, but only the
 * driver and measurement screens receive it.
 */
#include "app/screens.h"

#include <array>

#include "cabinet/cut_sizes_screen.h"
#include "cabinet/driver_in_cabinet_screen.h"
#include "cabinet/vent_screen.h"
#include "crossover/attenuation_screen.h"
#include "crossover/filter_menu_screen.h"
#include "crossover/impedance_compensation_screen.h"
#include "crossover/medium_filler_screen.h"
#include "crossover/three_way_screen.h"
#include "crossover/two_way_screen.h"
#include "formulary/formulary_screens.h"
#include "measure/driver_measurement_screen.h"

namespace kaldorex::app {
namespace {

using console::TextScreen;
using design::Memory;
using ScreenFunction = ScreenId (*)(TextScreen&, ScreenId, Memory&);

// A screen that needs nothing but the screen itself.
template <ScreenId (*Function)(TextScreen&)>
ScreenId Plain(TextScreen& screen, ScreenId, Memory&) {
  // Drops the identifier and the memory, so that a function taking only the screen fits the common
  // signature. The function is a template argument, which gives each screen its own plain function
  // pointer.
  return Function(screen);
}

// Entries without captures only: a lambda that captured something would not convert to the
// function pointer in run.
struct Route {
  Screen screen;
  ScreenFunction run;
};

// Every screen of the program and its function; kQuit has none.
constexpr std::array kRoutes{
    Route{Screen::kMainMenu, Plain<MainMenuScreen>},
    Route{Screen::kAbout, Plain<AboutScreen>},
    Route{Screen::kDriverInCabinet,
          [](TextScreen& screen, ScreenId id, Memory& memory) {
            // The identifier also carries measuredDriver, which lets the screen before this one
            // say how it should open.
            return cabinet::DriverInCabinetScreen(screen, memory, id.measuredDriver);
          }},
    Route{Screen::kCutSizes, Plain<cabinet::CutSizesScreen>},
    Route{Screen::kVentMenu, Plain<cabinet::VentMenuScreen>},
    Route{Screen::kFilterMenu, Plain<crossover::FilterMenuScreen>},
    Route{Screen::kTwoWayFilter, Plain<crossover::TwoWayFilterScreen>},
    Route{Screen::kThreeWayFilter, Plain<crossover::ThreeWayFilterScreen>},
    Route{Screen::kMediumFiller, Plain<crossover::MediumFillerScreen>},
    Route{Screen::kImpedanceCompensation, Plain<crossover::ImpedanceCompensationScreen>},
    Route{Screen::kAttenuation, Plain<crossover::AttenuationScreen>},
    Route{Screen::kDriverMeasurement,
          [](TextScreen& screen, ScreenId, Memory& memory) {
            return measure::DriverMeasurementScreen(screen, memory);
          }},
    Route{Screen::kFormularyMenu, Plain<formulary::FormularyMenuScreen>},
    Route{Screen::kFormularyTopic,
          [](TextScreen& screen, ScreenId id, Memory&) {
            return formulary::FormularyTopicScreen(screen, id.topic);
          }},
};

}  // namespace

ScreenId RunScreen(TextScreen& screen, ScreenId id, Memory& memory) {
  for (const Route& route : kRoutes) {
    // The first match wins, so a second route for the same screen would not be reached.
    if (route.screen == id.screen) return route.run(screen, id, memory);
  }
  // An identifier without a route leads to the main menu instead of stopping the loop.
  return {Screen::kMainMenu};
}

void RunScreens(TextScreen& screen, Memory& memory) {
  ScreenId current{Screen::kMainMenu};
  while (current.screen != Screen::kQuit) current = RunScreen(screen, current, memory);
  // Reached on kQuit only; EndProgram must not return, since RunScreens is declared noreturn.
  screen.ClearScreen();
  screen.EndProgram();
}

}  // namespace kaldorex::app
