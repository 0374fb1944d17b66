/*
 * Shows the same three-choice footer in both versions and turns the choice into the next screen;
 * the version with curves keeps looping until a choice other than 4 is made.
 */
#include "crossover/filter_footer.h"

#include "console/footers.h"
#include "console/plot.h"
#include "console/status_line.h"

namespace kaldorex::crossover {
namespace {

constexpr int kCurvesChoice = 4;
constexpr console::Screen kFirstChoice = console::Screen::kFilterMenu;

constexpr console::Footer kFooter{
    3, " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter ------- "};

}  // namespace

console::ScreenId FilterFooter(console::TextScreen& screen) {
  return console::FooterScreen(screen, kFooter, {kFirstChoice});
}

console::ScreenId FilterFooter(console::TextScreen& screen, const std::function<void()>& curves) {
  for (;;) {
    // Shown again on each turn, because `curves` has had the screen in between.
    console::ShowStatusText(screen, console::kCurvesHint);
    const int choice = console::SubMenuFooter(screen, kFooter, kCurvesChoice);
    if (choice != kCurvesChoice) return console::FooterChoice(choice, {kFirstChoice});
    curves();
  }
}

}  // namespace kaldorex::crossover
