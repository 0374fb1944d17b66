#include "crossover/filter_footer.h"

#include "console/fields.h"

namespace kaldorex::crossover {

app::ScreenId FilterFooter(console::TextScreen& screen) {
  switch (console::SubMenuFooter(
      screen, 3, " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter ------- ",
      3)) {
    case 1:
      return {app::Screen::kFilterMenu};
    case 2:
      return {app::Screen::kMainMenu};
    default:
      return {app::Screen::kQuit};
  }
}

}  // namespace kaldorex::crossover
