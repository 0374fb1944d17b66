#include "crossover/filter_footer.h"

#include "console/fields.h"

namespace kaldorex::crossover {

console::ScreenId FilterFooter(console::TextScreen& screen) {
  switch (console::SubMenuFooter(
      screen, 3, " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter ------- ",
      3)) {
    case 1:
      return {console::Screen::kFilterMenu};
    case 2:
      return {console::Screen::kMainMenu};
    default:
      return {console::Screen::kQuit};
  }
}

}  // namespace kaldorex::crossover
