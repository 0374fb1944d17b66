/*
 * Asks an attenuation and a driver's impedance, has ComputeAttenuation work out two resistor
 * networks, and prints both on one page as running text. The field tests enforce what that
 * computation expects, so it runs only on accepted values. The cursor is placed once for the whole
 * text, so adding or removing a line shifts what follows it.
 */
#include "crossover/attenuation_screen.h"

#include <initializer_list>
#include <string_view>

#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "crossover/attenuation.h"
#include "crossover/filter_footer.h"
#include "design/quantities.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::NumericField;
using console::Passing;

constexpr console::ScreenText kTitle{1, 17, kCyan, "***** ATTENUATION D'UN HAUT-PARLEUR *****"};

// An A so close to 0 dB that 10^(A/20) is exactly 1 is refused as 0 is.
const NumericField kAttenuationField{
    .row = 3,
    .promptColumn = 10,
    .prompt = "      Atténuation désirée en dB (-20<A<0) ",
    .tests = {console::Above(-20), console::Below(0), Passing(AttenuatesAtAll)},
    .message = " -20dB < A < 0 dB ",
    .blankColumn = 54,
    .blanks = 13,
    .quantity = design::kAttenuation.name};
// The bounds are inclusive: 0.5 and 32 are themselves accepted. The lower one also keeps the
// impedance above zero, and with it Rs, which divides in the formula for Rd.
const NumericField kImpedanceField{.row = 4,
                                   .promptColumn = 10,
                                   .prompt = "Impédance du HP à la fréquence considérée ",
                                   .tests = {console::AtLeast(0.5), console::AtMost(32)},
                                   .message = " 0.5 Ohm < Zhp < 32 Ohms ",
                                   .blankColumn = 50,
                                   .blanks = 13,
                                   .quantity = design::kAttenuatedImpedance.name};

// Rows follow each other from row 5: each line ends its row, and an empty
// line leaves its row as the cleared screen shows it.
void PrintLines(console::TextScreen& screen, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) screen.PrintText(line, true);
}

void PrintMaskLine(console::TextScreen& screen, std::string_view mask, double value) {
  // Ends the row as PrintLines does, so the two can alternate without moving the cursor.
  console::PrintUsing(screen, mask, {value}, true);
}

}  // namespace

console::ScreenId AttenuationScreen(console::TextScreen& screen, design::Design&) {
  screen.ClearScreen();
  console::PrintAt(screen, kTitle);

  const float A = console::ReadNumberInRange(screen, kAttenuationField);
  const float Zhp = console::ReadNumberInRange(screen, kImpedanceField);
  const AttenuationNetworks n = ComputeAttenuation(A, Zhp);

  // The text fills rows 5 to 21, empty strings counted: R lands on row 7, Ztot on row 10, Rs on
  // row 17 and Rd on row 18.
  screen.MoveCursor(5, 1);
  PrintLines(screen,
             {"", "PREMIERE POSSIBILITE : atténuation par mise en série d'une résistance."});
  PrintMaskLine(screen, "Résistance à mettre en série avec le HP :   R= ####.## Ohms", n.R);
  PrintLines(screen, {"", "   L'Impédance globale du montage à prendre en compte pour"});
  PrintMaskLine(screen, "   le calcul du filtrage est alors égale à ####.## Ohms", n.Ztot);

  PrintLines(screen, {"", "", "DEUXIEME POSSIBILITE : atténuation à impédance constante.",
                      " L'atténuation à impédance constante se compose d'une résistance Rs",
                      "   en série sur un groupement formé de la mise en dérivation du HP",
                      "   avec une résistance Rd."});
  PrintMaskLine(screen, "Rs en série sur  (HP//Rd)    Rs= ####.## Ohms", n.Rs);
  PrintMaskLine(screen, "Rd en dérivation sur le HP   Rd= ####.## Ohms", n.Rd);
  PrintLines(screen, {"", "   L'impédance globale du montage à prendre en compte pour"});
  // Prints the typed impedance itself, because Rs in series with the driver and Rd in parallel
  // adds up to it again: for A = -6 and Zhp = 8, 3.99 + (8 × 8.04) / (8 + 8.04) ≈ 8.
  PrintMaskLine(screen, "   le calcul du filtrage demeure dans ce cas égale à ####.# Ohms", Zhp);
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
