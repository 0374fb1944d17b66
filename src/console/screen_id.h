// The screens the program moves between. Every screen function returns the
// next one; the shell maps each to its function.
#pragma once

namespace kaldorex::console {

enum class Screen {
  kQuit,
  kMainMenu,
  kAbout,
  kDriverInCabinet,
  kCutSizes,
  kVentMenu,
  kFilterMenu,
  kTwoWayFilter,
  kThreeWayFilter,
  kMediumFiller,
  kImpedanceCompensation,
  kAttenuation,
  kDriverMeasurement,
  kFormularyMenu,
  kFormularyTopic,
};

struct ScreenId {
  Screen screen = Screen::kMainMenu;
  int topic = 0;  // the formulary topic, 1-8, for kFormularyTopic
  friend bool operator==(const ScreenId&, const ScreenId&) = default;
};

}  // namespace kaldorex::console
