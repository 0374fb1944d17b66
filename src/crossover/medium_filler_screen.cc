#include "crossover/medium_filler_screen.h"

#include <array>
#include <string_view>

#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/medium_filler.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::AtLeast;
using console::AtMost;
using console::NumericField;
using console::ScreenText;

constexpr ScreenText kTitle{1, 17, kCyan, "***** MEDIUM FILLER AU 1er ORDRE *****"};
constexpr int kPromptColumn = 10;

const NumericField kFinfField =
    console::RowField({4, kPromptColumn, 41, 32}, "Fréquence inférieure de coupure ",
                      {AtLeast(20), console::Below(20000)}, " 20 Hz < Finf < 20000 Hz ");
const NumericField kZ1Field = console::RowField(
    {6, kPromptColumn, 66, 13}, "Impédance du médium à sa fréquence inférieure de coupure ",
    {AtLeast(1), AtMost(50)}, " 1 < Z1 < 50 Ohms ");
const NumericField kZ2Field = console::RowField(
    {7, kPromptColumn, 66, 13}, "Impédance du médium à sa fréquence supérieure de coupure ",
    {AtLeast(1), AtMost(50)}, " 1 < Z2 < 50 Ohms ");

// Fsup's lower bound is the Finf just accepted. A band too narrow to give
// two different stored angular frequencies is refused with the same message.
NumericField FsupField(float Finf) {
  console::BoundTest bandIsOpen;
  bandIsOpen.passes = [Finf](float Fsup) { return FillerBandIsOpen(Finf, Fsup); };
  return console::RowField({5, kPromptColumn, 41, 32}, "Fréquence supérieure de coupure ",
                           {console::Above(Finf), AtMost(20000), bandIsOpen},
                           " Finf < Fsup < 20000 Hz ");
}

constexpr std::array kRemarks{
    ScreenText{13, 10, kLightGrey, "L'intérêt de cette méthode est de pouvoir travailler"},
    ScreenText{14, 6, kLightGrey, "sur une bande plus étroite ou légèrement décalée"},
    ScreenText{15, 6, kLightGrey, "de celle automatiquement choisie dans les filtres 3 voies"},
};

}  // namespace

console::ScreenId MediumFillerScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  console::PrintAt(screen, kTitle);

  const float Finf = console::ReadNumberInRange(screen, kFinfField);
  const float Fsup = console::ReadNumberInRange(screen, FsupField(Finf));
  const float Z1 = console::ReadNumberInRange(screen, kZ1Field);
  const float Z2 = console::ReadNumberInRange(screen, kZ2Field);

  const MediumFillerParts parts = ComputeMediumFiller(Finf, Fsup, Z1, Z2);
  console::PrintUsingAt(screen, 10, 10, "Mettre en série sur le médium C=###.# µF  et L=##.## mH",
                        {parts.C, parts.L});
  console::PrintAt(screen, kRemarks);
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
