/*
 * Asks a frequency band and the medium's impedance at each end of it, then shows the capacitor and
 * coil to put in series. The fields are read in a fixed order because the test for the upper
 * frequency is built from the lower one. Once the four entries are accepted, ComputeMediumFiller
 * has the open band and the non-zero impedances it needs, and the results and remarks are printed
 * below the entries.
 */
#include "crossover/medium_filler_screen.h"

#include <array>
#include <string_view>

#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/medium_filler.h"
#include "design/quantities.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::AtLeast;
using console::AtMost;
using console::Between;
using console::NumericField;
using console::Passing;
using console::ScreenText;

constexpr ScreenText kTitle{1, 17, kCyan, "***** MEDIUM FILLER AU 1er ORDRE *****"};
// Shared by the four fields, so that their prompts line up on rows 4 to 7.
constexpr int kPromptColumn = 10;

// 20 Hz is accepted but 20000 Hz is refused: Fsup may not exceed 20000 and must lie above Finf, so
// a Finf of 20000 would leave it no value.
const NumericField kFinfField{.row = 4,
                              .promptColumn = kPromptColumn,
                              .prompt = "Fréquence inférieure de coupure ",
                              .tests = {AtLeast(20), console::Below(20000)},
                              .message = " 20 Hz < Finf < 20000 Hz ",
                              .blankColumn = 41,
                              .blanks = 32,
                              .quantity = design::kFillerLowFrequency.name};
const NumericField kZ1Field{.row = 6,
                            .promptColumn = kPromptColumn,
                            .prompt = "Impédance du médium à sa fréquence inférieure de coupure ",
                            .tests = Between(1, 50),
                            .message = " 1 < Z1 < 50 Ohms ",
                            .blankColumn = 66,
                            .blanks = 13,
                            .quantity = design::kFillerLowImpedance.name};
const NumericField kZ2Field{.row = 7,
                            .promptColumn = kPromptColumn,
                            .prompt = "Impédance du médium à sa fréquence supérieure de coupure ",
                            .tests = Between(1, 50),
                            .message = " 1 < Z2 < 50 Ohms ",
                            .blankColumn = 66,
                            .blanks = 13,
                            .quantity = design::kFillerHighImpedance.name};

// Fsup's lower bound is the Finf just accepted. A band too narrow to give
// two different stored angular frequencies is refused with the same message.
NumericField FsupField(float Finf) {
  // Captures Finf by value, because the test is kept in the returned field and runs after this
  // function has ended.
  auto bandIsOpen = [Finf](float Fsup) { return FillerBandIsOpen(Finf, Fsup); };
  return NumericField{.row = 5,
                      .promptColumn = kPromptColumn,
                      .prompt = "Fréquence supérieure de coupure ",
                      .tests = {console::Above(Finf), AtMost(20000), Passing(bandIsOpen)},
                      .message = " Finf < Fsup < 20000 Hz ",
                      .blankColumn = 41,
                      .blanks = 32,
                      .quantity = design::kFillerHighFrequency.name};
}

constexpr std::array kRemarks{
    ScreenText{13, 10, kLightGrey, "L'intérêt de cette méthode est de pouvoir travailler"},
    ScreenText{14, 6, kLightGrey, "sur une bande plus étroite ou légèrement décalée"},
    ScreenText{15, 6, kLightGrey, "de celle automatiquement choisie dans les filtres 3 voies"},
};

}  // namespace

console::ScreenId MediumFillerScreen(console::TextScreen& screen, design::Design&) {
  screen.ClearScreen();
  console::PrintAt(screen, kTitle);

  const float Finf = console::ReadNumberInRange(screen, kFinfField);
  // The field is built here, not as a constant like the others, since its tests depend on the Finf
  // just read.
  const float Fsup = console::ReadNumberInRange(screen, FsupField(Finf));
  // Z1 belongs to Finf and Z2 to Fsup. The formula multiplies each by the other end's angular
  // frequency, so swapping them changes both parts.
  const float Z1 = console::ReadNumberInRange(screen, kZ1Field);
  const float Z2 = console::ReadNumberInRange(screen, kZ2Field);

  const MediumFillerParts parts = ComputeMediumFiller(Finf, Fsup, Z1, Z2);
  // The masks fix the decimals shown: 35.81 µF and 0.283 mH appear as 35.8 and 0.28.
  console::PrintUsingAt(screen, 10, 10, "Mettre en série sur le médium C=###.# µF  et L=##.## mH",
                        {parts.C, parts.L});
  console::PrintAt(screen, kRemarks);
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
