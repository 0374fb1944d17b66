#include "crossover/two_way_screen.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "console/masks.h"
#include "crossover/filter_footer.h"
#include "crossover/two_way.h"

namespace kaldorex::crossover {
namespace {

using console::Above;
using console::AtLeast;
using console::AtMost;
using console::NumericField;

NumericField Field(int row, std::string_view prompt, std::vector<console::BoundTest> tests,
                   std::string_view message) {
  NumericField field;
  field.promptRow = row;
  field.promptColumn = 2;
  field.prompt = prompt;
  field.tests = std::move(tests);
  field.message = message;
  return field;
}

NumericField WithBlankOut(NumericField field, int row, int column, int blanks) {
  field.blankOut = console::BlankOut{row, column, blanks};
  return field;
}

const NumericField kF0Field =
    WithBlankOut(Field(3, "Fréquence de coupure f0 (Hz) ", {AtLeast(20), AtMost(20000)},
                       " 20 Hz < f0 < 20000 Hz "),
                 3, 30, 27);
// The impedances refuse 1 itself and accept 50; the typed text is not wiped
// between attempts.
const NumericField kZbField = Field(4, "Impédance à f0 du Boomer-medium (ohm)",
                                    {Above(1), AtMost(50)}, " 1 Ohm < Z boomer < 50 Ohms");
const NumericField kZtField = Field(5, "Impédance à f0 du tweeter (ohm) ", {Above(1), AtMost(50)},
                                    " 1 Ohm < Z tweeter < 50 Ohms");

struct ScreenText {
  int row;
  int column;
  int color;
  std::string_view text;
};

constexpr ScreenText kTitle{1, 7, 3, "****** FILTRAGE PASSIF 2 VOIES ******"};
constexpr ScreenText kBoomerPhase{4, 62, 7, "Phase +/- = P1"};
constexpr ScreenText kTweeterPhase{5, 62, 7, "Phase +/- = P2"};

constexpr std::array kLowOrderFrame{
    ScreenText{7, 10, 3, "***** 1ER ET 2EME ORDRE *****"},
    ScreenText{8, 28, 6, "L1+(C1//Boomer-medium), C2+(L2//Tweeter)"},
    ScreenText{10, 26, 5, "L1(mH)      C1(µF)      C2(µF)      L2(mH)"},
    ScreenText{10, 74, 5, "P1,P2"},
    ScreenText{11, 1, 5, " 6dB/oct Butterworth"},
    ScreenText{12, 1, 5, "12dB/oct Butterworth"},
    ScreenText{13, 1, 5, "12dB/oct Linkwitz-Riley"},
};

constexpr std::array kThirdOrderFrame{
    ScreenText{15, 11, 3, "*****  3EME ORDRE *****"},
    ScreenText{17, 1, 6, "                L11---L12---(+)Boomer-medium    C21---C22---(+)Tweeter "},
    ScreenText{18, 1, 6, "                    |                               |"},
    ScreenText{19, 1, 6, "                    C1                              L2"},
    ScreenText{21, 1, 5, "Butterworth"},
};

// Columns of the low-order table: boomer-medium cells, tweeter cells, and
// the polarities of the two drivers.
constexpr int kBoomerColumn = 26;
constexpr int kTweeterColumn = 50;
constexpr int kPhaseColumn = 74;

void Print(console::TextScreen& screen, const ScreenText& line) {
  screen.MoveCursor(line.row, line.column);
  screen.SetColor(line.color);
  screen.PrintText(line.text);
  screen.SetColor(7);
}

void PrintCell(console::TextScreen& screen, int row, int column, std::string_view mask,
               std::initializer_list<double> values) {
  screen.MoveCursor(row, column);
  console::PrintUsing(screen, mask, values, true);
}

void PrintPhases(console::TextScreen& screen, int row, std::string_view phases) {
  screen.MoveCursor(row, kPhaseColumn);
  screen.PrintText(phases, true);
}

void PrintSecondOrderRow(console::TextScreen& screen, int row, const TwoWaySecondOrder& r,
                         std::string_view phases) {
  PrintCell(screen, row, kBoomerColumn, "##.##       ###.#", {r.L1, r.C1});
  PrintCell(screen, row, kTweeterColumn, "###.#       ##.##", {r.C2, r.L2});
  PrintPhases(screen, row, phases);
}

}  // namespace

app::ScreenId TwoWayFilterScreen(console::TextScreen& screen) {
  screen.ClearScreen();
  Print(screen, kTitle);

  const float f0 = console::ReadNumberInRange(screen, kF0Field);
  const float Zb = console::ReadNumberInRange(screen, kZbField);
  Print(screen, kBoomerPhase);
  const float Zt = console::ReadNumberInRange(screen, kZtField);
  Print(screen, kTweeterPhase);

  for (const ScreenText& line : kLowOrderFrame) Print(screen, line);
  screen.SetColor(7);
  const TwoWayFirstOrder first = TwoWayButterworth6(f0, Zb, Zt);
  PrintCell(screen, 11, kBoomerColumn, "##.##", {first.L1});
  PrintCell(screen, 11, kTweeterColumn, "###.#", {first.C2});
  PrintPhases(screen, 11, "+  +");
  PrintSecondOrderRow(screen, 12, TwoWayButterworth12(f0, Zb, Zt), "+  +");
  // Linkwitz-Riley wants the tweeter reversed.
  PrintSecondOrderRow(screen, 13, TwoWayLinkwitzRiley12(f0, Zb, Zt), "+  -");

  for (const ScreenText& line : kThirdOrderFrame) Print(screen, line);
  screen.SetColor(7);
  const TwoWayThirdOrder third = TwoWayButterworth18(f0, Zb, Zt);
  PrintCell(screen, 21, 16, "L11=##.##mH  L12=##.##mH     C21=##.##µF  C22=###.#µF",
            {third.L11, third.L12, third.C21, third.C22});
  PrintCell(screen, 22, 16, "       C1=###.#µF                   L2=##.##mH", {third.C1, third.L2});

  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
