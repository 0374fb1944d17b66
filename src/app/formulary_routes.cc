/*
 * Runs the formulary's menu and its topics. All topics share one screen value, so the topic number
 * in the identifier has to be passed along to tell them apart.
 */
#include "app/routes.h"
#include "formulary/formulary_screens.h"

namespace kaldorex::app {

bool FormularyHas(Screen screen) {
  return screen == Screen::kFormularyMenu || screen == Screen::kFormularyTopic;
}

std::optional<ScreenId> RunFormulary(console::TextScreen& screen, ScreenId id) {
  switch (id.screen) {
    case Screen::kFormularyMenu:
      return formulary::FormularyMenuScreen(screen);
    case Screen::kFormularyTopic:
      return formulary::FormularyTopicScreen(screen, id.topic);
    default:
      return std::nullopt;
  }
}

}  // namespace kaldorex::app
