/*
 * Drives the program as a state machine: a screen function runs to its end and returns the id of
 * the next screen. RunScreens feeds that id back into RunScreen, which finds the function in a
 * constant table, until a screen returns kQuit. The same Design is handed to RunScreen at every
 * turn, so what one screen stores there is still present for the next.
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
using design::Design;
using ScreenFunction = ScreenId (*)(TextScreen&, ScreenId, Design&);

// A screen that needs nothing but the screen itself.
template <ScreenId (*Function)(TextScreen&)>
ScreenId Plain(TextScreen& screen, ScreenId, Design&) {
  // The screen function is a template argument, so each instantiation is an ordinary function that
  // fits ScreenFunction and can sit in the constexpr table.
  return Function(screen);
}

// A screen that works on the design.
template <ScreenId (*Function)(TextScreen&, Design&)>
ScreenId OnDesign(TextScreen& screen, ScreenId, Design& design) {
  return Function(screen, design);
}

struct Route {
  Screen screen;
  ScreenFunction run;
};

// Every screen of the program and its function; kQuit has none.
constexpr std::array kRoutes{
    Route{Screen::kMainMenu, Plain<MainMenuScreen>},
    Route{Screen::kAbout, Plain<AboutScreen>},
    Route{Screen::kDriverInCabinet, OnDesign<cabinet::DriverInCabinetScreen>},
    Route{Screen::kCutSizes, OnDesign<cabinet::CutSizesScreen>},
    Route{Screen::kVentMenu, OnDesign<cabinet::VentMenuScreen>},
    Route{Screen::kFilterMenu, OnDesign<crossover::FilterMenuScreen>},
    Route{Screen::kTwoWayFilter, OnDesign<crossover::TwoWayFilterScreen>},
    Route{Screen::kThreeWayFilter, OnDesign<crossover::ThreeWayFilterScreen>},
    Route{Screen::kMediumFiller, OnDesign<crossover::MediumFillerScreen>},
    Route{Screen::kImpedanceCompensation, OnDesign<crossover::ImpedanceCompensationScreen>},
    Route{Screen::kAttenuation, OnDesign<crossover::AttenuationScreen>},
    Route{Screen::kDriverMeasurement, OnDesign<measure::DriverMeasurementScreen>},
    Route{Screen::kFormularyMenu, Plain<formulary::FormularyMenuScreen>},
    Route{Screen::kFormularyTopic,
          [](TextScreen& screen, ScreenId id, Design&) {
            // The formulary topics share one route, so the topic number has to travel inside the
            // id.
            return formulary::FormularyTopicScreen(screen, id.topic);
          }},
};

}  // namespace

ScreenId RunScreen(TextScreen& screen, ScreenId id, Design& design) {
  for (const Route& route : kRoutes) {
    if (route.screen == id.screen) return route.run(screen, id, design);
  }
  // An id without a route lands on the main menu. kQuit has no route either, which is why
  // RunScreens tests for it before calling here.
  return {Screen::kMainMenu};
}

void RunScreens(TextScreen& screen, Design& design) {
  ScreenId current{Screen::kMainMenu};
  while (current.screen != Screen::kQuit) current = RunScreen(screen, current, design);
  screen.ClearScreen();
  screen.EndProgram();
}

}  // namespace kaldorex::app
