/*
 * Explains the compensation network, asks the voice coil's resistance and inductance, and shows
 * the resistor and capacitor computed from them. Unlike a plain calculator page, it also records
 * the two entries and both results in the design. That happens before the footer waits, so the
 * values are kept whichever way the user leaves.
 */
#include "crossover/impedance_compensation_screen.h"

#include <array>
#include <string_view>

#include "acoustics/stored.h"
#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/impedance_compensation.h"
#include "design/quantities.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::Between;
using console::NumericField;
using console::ScreenText;

constexpr ScreenText kTitle{1, 17, kCyan, "***** COMPENSATION D'IMPEDANCE BOOMER *****"};

constexpr std::array kExplanation{
    ScreenText{3, 1, kLightGrey, "   Elle s'effectue à l'aide d'un groupement RC série"},
    ScreenText{4, 1, kLightGrey, "          monté en dérivation aux bornes du boomer."},
    ScreenText{6, 1, kLightGrey, "   Sa fonction est de maintenir l'impédance du boomer"},
    ScreenText{7, 1, kLightGrey, "          constante au voisinage de la fréquence de coupure."},
};

// The lower bound keeps Rcc well away from zero, which matters because ComputeCompensation divides
// by its square.
const NumericField kRccField{.row = 10,
                             .promptColumn = 5,
                             .prompt = "Résistance en continu de la bobine du HP (ohm) ",
                             .tests = Between(0.5, 32),
                             .message = " 0.5 Ohm < Rcc < 32 Ohms ",
                             .blankColumn = 51,
                             .blanks = 25,
                             .quantity = design::kRe.name};
// A typed 0.01 is stored just below 0.01 and is refused.
const NumericField kInductanceField{.row = 12,
                                    .promptColumn = 5,
                                    .prompt = "Autoinductance de la bobine du HP (mH) ",
                                    .tests = Between(0.01, 20),
                                    .message = " 0.01 mH < L < 20 mH",
                                    .blankColumn = 43,
                                    .blanks = 35,
                                    .quantity = design::kLe.name};

}  // namespace

console::ScreenId ImpedanceCompensationScreen(console::TextScreen& screen, design::Design& design) {
  screen.ClearScreen();
  // The title and explanation take rows 1 to 7, leaving rows 10 and 12 to the entries and rows 16
  // and 18 to the results.
  console::PrintAt(screen, kTitle);
  console::PrintAt(screen, kExplanation);

  const float Rcc = console::ReadNumberInRange(screen, kRccField);
  const float L = console::ReadNumberInRange(screen, kInductanceField);

  const CompensationNetwork network = ComputeCompensation(Rcc, L);
  console::PrintUsingAt(screen, 16, 10, "Valeur de R :  ###.## ohm ", {network.R});
  // C is computed in farads and converted for display only; network.C itself keeps its unit.
  console::PrintUsingAt(screen, 18, 10, "Valeur de C : ####.## µF ",
                        {acoustics::FaradsAsMicrofarads(network.C)});
  // Stores C in farads, not the microfarads just shown, and Le in mH as typed. A reader of these
  // values must keep the two scales apart.
  design.SetCompensation({.Re = Rcc, .Le = L, .R = network.R, .C = network.C});
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
