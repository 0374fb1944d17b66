/*
 * Asks f0 and the two impedances, computes the four 2-way filters from them and prints their parts
 * in two tables. The part values are gathered in one TwoWayResults, which feeds both the printed
 * cells and, from the footer, the curve pages, so the two work from the same stored floats. The
 * polarities come from PolarityText, the text the simulation also reads. The prompts must run in
 * order, because the woofer impedance offered for Zb depends on f0.
 */
#include "crossover/two_way_screen.h"

#include <array>
#include <string_view>

#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/two_way.h"
#include "crossover/two_way_curves_screen.h"
#include "crossover/woofer_impedance.h"
#include "design/quantities.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::Above;
using console::AtMost;
using console::Between;
using console::NumericField;
using console::PrintUsingAt;
using console::ScreenText;

constexpr int kPromptColumn = 2;

const NumericField kF0Field{.row = 3,
                            .promptColumn = kPromptColumn,
                            .prompt = "Fréquence de coupure f0 (Hz) ",
                            .tests = Between(20, 20000),
                            .message = " 20 Hz < f0 < 20000 Hz ",
                            .blankColumn = 30,
                            .blanks = 27,
                            .quantity = design::kTwoWayF0.name};
// The impedances refuse 1 itself and accept 50; the typed text is not wiped
// between attempts.
const NumericField kZbField{.row = 4,
                            .promptColumn = kPromptColumn,
                            .prompt = "Impédance à f0 du Boomer-medium (ohm)",
                            .tests = {Above(1), AtMost(50)},
                            .message = " 1 Ohm < Z boomer < 50 Ohms",
                            .quantity = design::kTwoWayWooferImpedance.name};
const NumericField kZtField{.row = 5,
                            .promptColumn = kPromptColumn,
                            .prompt = "Impédance à f0 du tweeter (ohm) ",
                            .tests = {Above(1), AtMost(50)},
                            .message = " 1 Ohm < Z tweeter < 50 Ohms",
                            .quantity = design::kTwoWayTweeterImpedance.name};

constexpr ScreenText kTitle{1, 7, kCyan, "****** FILTRAGE PASSIF 2 VOIES ******"};
constexpr ScreenText kBoomerPhase{4, 62, kLightGrey, "Phase +/- = P1"};
constexpr ScreenText kTweeterPhase{5, 62, kLightGrey, "Phase +/- = P2"};

constexpr std::array kLowOrderFrame{
    ScreenText{7, 10, kCyan, "***** 1ER ET 2EME ORDRE *****"},
    ScreenText{8, 28, kBrown, "L1+(C1//Boomer-medium), C2+(L2//Tweeter)"},
    ScreenText{10, 26, kMagenta, "L1(mH)      C1(µF)      C2(µF)      L2(mH)"},
    ScreenText{10, 74, kMagenta, "P1,P2"},
    ScreenText{11, 1, kMagenta, " 6dB/oct Butterworth"},
    ScreenText{12, 1, kMagenta, "12dB/oct Butterworth"},
    ScreenText{13, 1, kMagenta, "12dB/oct Linkwitz-Riley"},
};

constexpr std::array kThirdOrderFrame{
    ScreenText{15, 11, kCyan, "*****  3EME ORDRE *****"},
    ScreenText{17, 1, kBrown,
               "                L11---L12---(+)Boomer-medium    C21---C22---(+)Tweeter "},
    ScreenText{18, 1, kBrown, "                    |                               |"},
    ScreenText{19, 1, kBrown, "                    C1                              L2"},
    ScreenText{21, 1, kMagenta, "Butterworth"},
};

// Columns of the low-order table: boomer-medium cells, tweeter cells, and
// the polarities of the two drivers.
constexpr int kBoomerColumn = 26;
// The cells line up with the heading that starts at column 26, where a part comes every 12
// columns: L1 at 26, C1 at 38, C2 at 50, L2 at 62. The masks keep that step, with a 5-character
// number and 7 spaces before the next.
constexpr int kTweeterColumn = 50;
constexpr int kPhaseColumn = 74;

// The first sign belongs to P1, the boomer-medium, and the last to P2, the tweeter, under the
// P1,P2 heading in the same column.
void PrintPhases(console::TextScreen& screen, int row, std::string_view phases) {
  screen.MoveCursor(row, kPhaseColumn);
  screen.PrintText(phases, true);
}

void PrintSecondOrderRow(console::TextScreen& screen, int row, const TwoWaySecondOrder& r,
                         std::string_view phases) {
  PrintUsingAt(screen, row, kBoomerColumn, "##.##       ###.#", {r.L1, r.C1}, true);
  PrintUsingAt(screen, row, kTweeterColumn, "###.#       ##.##", {r.C2, r.L2}, true);
  PrintPhases(screen, row, phases);
}

}  // namespace

console::ScreenId TwoWayFilterScreen(console::TextScreen& screen, design::Design& design) {
  screen.ClearScreen();
  console::PrintAt(screen, kTitle);

  const float f0 = console::ReadNumberInRange(screen, kF0Field);
  // The woofer the design knows: Up at the next prompt types its impedance at f0.
  if (const auto Zw = WooferImpedanceAt(design, f0))
    design.Carry(design::kTwoWayWooferImpedance, *Zw);
  const float Zb = console::ReadNumberInRange(screen, kZbField);
  console::PrintAt(screen, kBoomerPhase);
  const float Zt = console::ReadNumberInRange(screen, kZtField);
  console::PrintAt(screen, kTweeterPhase);

  console::PrintAt(screen, kLowOrderFrame);
  // The frame's entries each carry a colour, while the cells below are printed without one, so the
  // colour is set again after each frame.
  screen.SetColor(kLightGrey);
  // The members are given by position, in the order TwoWayResults declares them. The third order
  // starts empty and is filled below, before the footer can open the curve pages that read it.
  TwoWayResults results{f0,
                        Zb,
                        Zt,
                        TwoWayButterworth6(f0, Zb, Zt),
                        TwoWayButterworth12(f0, Zb, Zt),
                        TwoWayLinkwitzRiley12(f0, Zb, Zt),
                        {}};
  const TwoWayFirstOrder& first = results.butterworth6;
  // The first order has no C1 or L2, so those two cells stay blank.
  PrintUsingAt(screen, 11, kBoomerColumn, "##.##", {first.L1}, true);
  PrintUsingAt(screen, 11, kTweeterColumn, "###.#", {first.C2}, true);
  PrintPhases(screen, 11, PolarityText(TwoWayFilter::kButterworth6));
  PrintSecondOrderRow(screen, 12, results.butterworth12,
                      PolarityText(TwoWayFilter::kButterworth12));
  PrintSecondOrderRow(screen, 13, results.linkwitzRiley12,
                      PolarityText(TwoWayFilter::kLinkwitzRiley12));

  console::PrintAt(screen, kThirdOrderFrame);
  screen.SetColor(kLightGrey);
  results.butterworth18 = TwoWayButterworth18(f0, Zb, Zt);
  const TwoWayThirdOrder& third = results.butterworth18;
  // The series parts of both branches go on this row and the shunt parts on the next, as in the
  // drawing above. The value lists follow the masks, not the struct, where L2 comes before the
  // capacitors.
  PrintUsingAt(screen, 21, 16, "L11=##.##mH  L12=##.##mH     C21=##.##µF  C22=###.#µF",
               {third.L11, third.L12, third.C21, third.C22}, true);
  PrintUsingAt(screen, 22, 16, "       C1=###.#µF                   L2=##.##mH",
               {third.C1, third.L2}, true);

  // Key 4 leaves the screen as it was, the footer waiting.
  return FilterFooter(screen, [&] {
    // Taken before the curves run, because they clear the screen and leave their last page on it.
    // The lambda captures results by reference, so each opening plots the values computed above.
    const console::Frame frame = screen.CurrentFrame();
    ShowTwoWayCurves(screen, design, results);
    screen.RestoreFrame(frame);
  });
}

}  // namespace kaldorex::crossover
