#include "crossover/attenuation_screen.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "console/masks.h"
#include "crossover/attenuation.h"
#include "crossover/filter_footer.h"

namespace kaldorex::crossover {
namespace {

using console::BlankOut;
using console::BoundTest;
using console::NumericField;

NumericField Field(int row, int blankColumn, int blanks, std::string_view prompt,
                   std::vector<BoundTest> tests, std::string_view message) {
  NumericField field;
  field.blankOut = BlankOut{row, blankColumn, blanks};
  field.promptRow = row;
  field.promptColumn = 10;
  field.prompt = prompt;
  field.tests = std::move(tests);
  field.message = message;
  return field;
}

BoundTest AttenuatesAtAllTest() {
  BoundTest test;
  test.passes = AttenuatesAtAll;
  return test;
}

// An A so close to 0 dB that 10^(A/20) is exactly 1 is refused as 0 is.
const NumericField kAttenuationField =
    Field(3, 54, 13, "      Atténuation désirée en dB (-20<A<0) ",
          {console::Above(-20), console::Below(0), AttenuatesAtAllTest()}, " -20dB < A < 0 dB ");
const NumericField kImpedanceField =
    Field(4, 50, 13, "Impédance du HP à la fréquence considérée ",
          {console::AtLeast(0.5), console::AtMost(32)}, " 0.5 Ohm < Zhp < 32 Ohms ");

// Rows follow each other from row 5: each line ends its row, and an empty
// line leaves its row as the cleared screen shows it.
void PrintLines(console::TextScreen& screen, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) screen.PrintText(line, true);
}

void PrintMaskLine(console::TextScreen& screen, std::string_view mask, double value) {
  console::PrintUsing(screen, mask, {value}, true);
}

}  // namespace

app::ScreenId AttenuationScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  screen.MoveCursor(1, 17);
  screen.SetColor(3);
  screen.PrintText("***** ATTENUATION D'UN HAUT-PARLEUR *****");
  screen.SetColor(7);

  const float A = console::ReadNumberInRange(screen, kAttenuationField);
  const float Zhp = console::ReadNumberInRange(screen, kImpedanceField);
  const AttenuationNetworks n = ComputeAttenuation(A, Zhp);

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
  PrintMaskLine(screen, "   le calcul du filtrage demeure dans ce cas égale à ####.# Ohms", Zhp);
  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
