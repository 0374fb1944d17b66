// The screens the screen-state loop moves between.
#pragma once

namespace kaldorex::app {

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

}  // namespace kaldorex::app
