#include "crossover/impedance_compensation_screen.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/impedance_compensation.h"

namespace kaldorex::crossover {
namespace {

using console::AtLeast;
using console::AtMost;
using console::BlankOut;
using console::NumericField;

struct TextLine {
  int row;
  std::string_view text;
};

constexpr std::array kExplanation{
    TextLine{3, "   Elle s'effectue à l'aide d'un groupement RC série"},
    TextLine{4, "          monté en dérivation aux bornes du boomer."},
    TextLine{6, "   Sa fonction est de maintenir l'impédance du boomer"},
    TextLine{7, "          constante au voisinage de la fréquence de coupure."},
};

NumericField Field(int row, int blankColumn, int blanks, std::string_view prompt,
                   std::vector<console::BoundTest> tests, std::string_view message) {
  NumericField field;
  field.blankOut = BlankOut{row, blankColumn, blanks};
  field.promptRow = row;
  field.promptColumn = 5;
  field.prompt = prompt;
  field.tests = std::move(tests);
  field.message = message;
  return field;
}

const NumericField kRccField = Field(10, 51, 25, "Résistance en continu de la bobine du HP (ohm) ",
                                     {AtLeast(0.5), AtMost(32)}, " 0.5 Ohm < Rcc < 32 Ohms ");
// A typed 0.01 is stored just below 0.01 and is refused.
const NumericField kInductanceField = Field(12, 43, 35, "Autoinductance de la bobine du HP (mH) ",
                                            {AtLeast(0.01), AtMost(20)}, " 0.01 mH < L < 20 mH");

}  // namespace

app::ScreenId ImpedanceCompensationScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  screen.MoveCursor(1, 17);
  screen.SetColor(3);
  screen.PrintText("***** COMPENSATION D'IMPEDANCE BOOMER *****");
  screen.SetColor(7);
  for (const TextLine& line : kExplanation) {
    screen.MoveCursor(line.row, 1);
    screen.PrintText(line.text);
  }

  const float Rcc = console::ReadNumberInRange(screen, kRccField);
  const float L = console::ReadNumberInRange(screen, kInductanceField);

  const CompensationNetwork network = ComputeCompensation(Rcc, L);
  screen.MoveCursor(16, 10);
  console::PrintUsing(screen, "Valeur de R :  ###.## ohm ", {network.R});
  screen.MoveCursor(18, 10);
  console::PrintUsing(screen, "Valeur de C : ####.## µF ", {1000000.0 * network.C});
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
