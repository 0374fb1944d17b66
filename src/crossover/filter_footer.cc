/*
 * Gives the shared footer screen its text and the filter menu as its one target, leaving keys 2
 * and 3 to it.
 */
#include "crossover/filter_footer.h"

#include "console/footers.h"

namespace kaldorex::crossover {
namespace {

constexpr console::Footer kFooter{
    3, " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter ------- "};

}  // namespace

console::ScreenId FilterFooter(console::TextScreen& screen) {
  return console::FooterScreen(screen, kFooter, {console::Screen::kFilterMenu});
}

}  // namespace kaldorex::crossover
