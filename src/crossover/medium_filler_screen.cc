#include "crossover/medium_filler_screen.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/medium_filler.h"

namespace kaldorex::crossover {
namespace {

using console::AtLeast;
using console::AtMost;
using console::BlankOut;
using console::NumericField;

NumericField Field(int row, int blankColumn, int blanks, std::string_view prompt,
                   std::vector<console::BoundTest> tests, std::string_view message) {
  NumericField field;
  field.blankOut = BlankOut{row, blankColumn, blanks};
  field.promptRow = row;
  field.promptColumn = 10;
  field.prompt = prompt;
  field.tests = std::move(tests);
  field.message = message;
  return field;
}

const NumericField kFinfField =
    Field(4, 41, 32, "Fréquence inférieure de coupure ", {AtLeast(20), console::Below(20000)},
          " 20 Hz < Finf < 20000 Hz ");
const NumericField kZ1Field =
    Field(6, 66, 13, "Impédance du médium à sa fréquence inférieure de coupure ",
          {AtLeast(1), AtMost(50)}, " 1 < Z1 < 50 Ohms ");
const NumericField kZ2Field =
    Field(7, 66, 13, "Impédance du médium à sa fréquence supérieure de coupure ",
          {AtLeast(1), AtMost(50)}, " 1 < Z2 < 50 Ohms ");

// Fsup's lower bound is the Finf just accepted. A band too narrow to give
// two different stored angular frequencies is refused with the same message.
NumericField FsupField(float Finf) {
  console::BoundTest bandIsOpen;
  bandIsOpen.passes = [Finf](float Fsup) { return FillerBandIsOpen(Finf, Fsup); };
  return Field(5, 41, 32, "Fréquence supérieure de coupure ",
               {console::Above(Finf), AtMost(20000), bandIsOpen}, " Finf < Fsup < 20000 Hz ");
}

struct TextLine {
  int row;
  int column;
  std::string_view text;
};

constexpr std::array kRemarks{
    TextLine{13, 10, "L'intérêt de cette méthode est de pouvoir travailler"},
    TextLine{14, 6, "sur une bande plus étroite ou légèrement décalée"},
    TextLine{15, 6, "de celle automatiquement choisie dans les filtres 3 voies"},
};

}  // namespace

app::ScreenId MediumFillerScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  screen.MoveCursor(1, 17);
  screen.SetColor(3);
  screen.PrintText("***** MEDIUM FILLER AU 1er ORDRE *****");
  screen.SetColor(7);

  const float Finf = console::ReadNumberInRange(screen, kFinfField);
  const float Fsup = console::ReadNumberInRange(screen, FsupField(Finf));
  const float Z1 = console::ReadNumberInRange(screen, kZ1Field);
  const float Z2 = console::ReadNumberInRange(screen, kZ2Field);

  const MediumFillerParts parts = ComputeMediumFiller(Finf, Fsup, Z1, Z2);
  screen.MoveCursor(10, 10);
  console::PrintUsing(screen, "Mettre en série sur le médium C=###.# µF  et L=##.## mH",
                      {parts.C, parts.L});

  screen.SetColor(7);
  for (const TextLine& line : kRemarks) {
    screen.MoveCursor(line.row, line.column);
    screen.PrintText(line.text);
  }
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
