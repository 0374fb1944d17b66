/*
 * Asks two crossover frequencies and four impedances, then clears the screen and shows the part
 * values of three crossovers beneath a summary of the entries. AskInputs gathers a complete
 * ThreeWayInputs first; the compute functions only read it, and the print functions lay their
 * results out under fixed drawings. The order of the questions matters, because the f2 field is
 * built from the accepted f1. When f1 leaves no room for an f2, control goes back to the f1
 * question instead of onwards.
 */
#include "crossover/three_way_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "console/message_line.h"
#include "crossover/filter_footer.h"
#include "crossover/three_way.h"
#include "design/quantities.h"

namespace kaldorex::crossover {

using namespace console::colors;

namespace {

using console::Above;
using console::AtMost;
using console::Between;
using console::NumericField;
using console::Passing;
using console::PrintUsingAt;
using console::ScreenText;

constexpr int kPromptColumn = 2;

// The value accepted here is cut to whole hertz afterwards. Since the lower bound is itself whole,
// the cut cannot take f1 below 20: 20.9 becomes 20.
const NumericField kF1Field{.row = 3,
                            .promptColumn = kPromptColumn,
                            .prompt = "Fréquence de coupure Boomer/Medium f1 (Hz) ",
                            .tests = Between(20, 20000),
                            .message = " 20 Hz < f1 < 20000Hz ",
                            .blankColumn = 44,
                            .blanks = 31,
                            .quantity = design::kThreeWayF1.name};

// The lower bound is the f1 just accepted (and cut).
NumericField F2Field(float f1) {
  // Holds its own copy of f1, as the test outlives this call inside the returned field.
  auto aboveF1 = [f1](float f2) { return F2AboveF1Margin(f1, f2); };
  // The margin test takes the place of a plain lower bound: with f1 = 2000, f2 must lie above
  // 2200.
  return NumericField{.row = 4,
                      .promptColumn = kPromptColumn,
                      .prompt = "Fréquence de coupure Medium/Tweeter f2(Hz) ",
                      .tests = {Passing(aboveF1), AtMost(20000)},
                      .message = " f1+10% < f2 < 20000 ",
                      .blankColumn = 44,
                      .blanks = 32,
                      .quantity = design::kThreeWayF2.name};
}

// Every impedance refuses 1 itself and accepts 50.
NumericField ImpedanceField(int row, std::string prompt, std::string message,
                            const design::Quantity& quantity) {
  // The texts arrive by value and are moved into the field, which then owns them.
  return NumericField{.row = row,
                      .promptColumn = kPromptColumn,
                      .prompt = std::move(prompt),
                      .tests = {Above(1), AtMost(50)},
                      .message = std::move(message),
                      .blankColumn = 32,
                      .blanks = 32,
                      .quantity = quantity.name};
}

const NumericField kZbField =
    ImpedanceField(5, "Impédance à f1 du Boomer (ohm) ", " 1 Ohm < Z1 boomer < 50 Ohms ",
                   design::kThreeWayWooferImpedance);
const NumericField kZm1Field =
    ImpedanceField(6, "Impédance à f1 du Medium (ohm) ", " 1 Ohm < Z1 medium < 50 Ohms ",
                   design::kThreeWayMidImpedance1);
const NumericField kZm2Field =
    ImpedanceField(7, "Impédance à f2 du Medium (ohm) ", " 1 Ohm < Z2 medium < 50 Ohms ",
                   design::kThreeWayMidImpedance2);
const NumericField kZtField =
    ImpedanceField(8, "Impédance à f2 du Tweeter (ohm) ", " 1 Ohm < Z2 tweeter < 50 Ohms ",
                   design::kThreeWayTweeterImpedance);

constexpr ScreenText kInputTitle{1, 20, kCyan, "****** FILTRAGE PASSIF 3 VOIES ******"};
constexpr ScreenText kResultTitle{1, 20, kCyan, "***** FILTRAGE PASSIF 3 VOIES *****"};

constexpr std::array kFirstOrderFrame{
    ScreenText{6, 21, kCyan, "***** 6dB/oct Butterworth *****"},
    ScreenText{8, 1, kBrown, "           L1---(+) Boomer   L2--C2---(+)Medium   C3---(+)Tweeter"},
};

// The medium is drawn on (-) here but on (+) in the 6 dB/oct drawing; the difference is part of
// what the user is told to wire.
constexpr std::array kSecondOrderFrame{
    ScreenText{12, 25, kCyan, "***** 12dB/oct *****"},
    ScreenText{14, 1, kBrown,
               "           L1---(+)Boomer      C2---L3---(-)Medium    C4---(+)Tweeter"},
    ScreenText{15, 1, kBrown, "              |                   |    |                 |"},
    ScreenText{16, 1, kBrown, "              C1                  L2   C3                L4"},
};

constexpr ScreenText kButterworthTitle{17, 1, kCyan, "Butterworth"};
constexpr ScreenText kLinkwitzRileyTitle{20, 1, kCyan, "Linkwitz-Riley"};

// One summary item: a label, a typed value in its plain form, a unit.
struct SummaryItem {
  int row;
  int column;
  std::string_view label;
  // A pointer to a member, not a value: the table can be constant and is applied to whichever
  // inputs PrintSummary receives.
  float ThreeWayInputs::*value;
  std::string_view unit;
};

// Grouped by screen row, not by driver: both medium impedances share the column layout of their
// row, Zm1 on row 3 with f1 and Zm2 on row 4 with f2.
constexpr std::array kSummary{
    SummaryItem{3, 1, "f1= ", &ThreeWayInputs::f1, " Hz"},
    SummaryItem{3, 23, "Z boomer  = ", &ThreeWayInputs::Zb, " ohms"},
    SummaryItem{3, 51, "Z1 medium = ", &ThreeWayInputs::Zm1, " ohms"},
    SummaryItem{4, 1, "f2= ", &ThreeWayInputs::f2, " Hz"},
    SummaryItem{4, 23, "Z2 medium = ", &ThreeWayInputs::Zm2, " ohms"},
    SummaryItem{4, 51, "Z tweeter = ", &ThreeWayInputs::Zt, " ohms"},
};

// One attempt of a field that cannot pass: its entry, then its message.
void RefuseOnce(console::TextScreen& screen, const NumericField& field) {
  // Called only when no f2 can be accepted, so the entry is still asked for but its number is
  // dropped. The steps follow one attempt at the field: blank-out, prompt and entry, then the
  // message.
  console::WriteBlankOut(screen, field);
  // The prompt is printed at the cursor, so it has to be placed again after the blank-out.
  screen.MoveCursor(field.row, field.promptColumn);
  screen.ReadNumberItem(field.prompt, field.quantity);
  // f1 is asked next: the refused entry goes, all of it (a field without a
  // blank-out spares no cell), and its prompt stays.
  console::WipeLongEntry(screen, true, NumericField{});
  console::ShowRangeError(screen, field.message);
}

// From f1 up to 18182 Hz no f2 can pass; rather than trap the user in the
// f2 field, its refusal leads back to f1.
void AskFrequencies(console::TextScreen& screen, ThreeWayInputs& in) {
  for (;;) {
    // Cut before the check, so that the check and the f2 field both work from the f1 that is kept.
    in.f1 = WholeHertz(console::ReadNumberInRange(screen, kF1Field));
    // For f1 = 18181, 11 × 18181 = 199991 is below 10 × 20000 and the loop ends; for 18182 the
    // product is 200002 and f1 is asked again.
    if (F2CanFollow(in.f1)) break;
    RefuseOnce(screen, F2Field(in.f1));
  }
  // Reached only with an f1 that leaves at least 20000 Hz acceptable, so this question can be
  // answered.
  in.f2 = WholeHertz(console::ReadNumberInRange(screen, F2Field(in.f1)));
}

ThreeWayInputs AskInputs(console::TextScreen& screen) {
  ThreeWayInputs in;
  screen.ClearScreen();
  console::PrintAt(screen, kInputTitle);
  AskFrequencies(screen, in);
  in.Zb = console::ReadNumberInRange(screen, kZbField);
  in.Zm1 = console::ReadNumberInRange(screen, kZm1Field);
  in.Zm2 = console::ReadNumberInRange(screen, kZm2Field);
  in.Zt = console::ReadNumberInRange(screen, kZtField);
  return in;
}

// Plain numbers, not masks: a typed 4.7 shows all its stored digits.
void PrintSummary(console::TextScreen& screen, const ThreeWayInputs& in) {
  for (const SummaryItem& item : kSummary) {
    // Each item is placed by its own row and column, so the length of a number never shifts the
    // next item's start.
    screen.MoveCursor(item.row, item.column);
    screen.PrintText(item.label);
    screen.PrintNumber(in.*item.value);
    screen.PrintText(item.unit, true);
  }
}

void PrintFirstOrder(console::TextScreen& screen, const ThreeWayFirstOrder& r) {
  console::PrintAt(screen, kFirstOrderFrame);
  // The values go on row 10, two rows under the drawing, each group starting near the driver
  // branch it belongs to.
  PrintUsingAt(screen, 10, 8, "L1=##.##mH", {r.L1}, true);
  PrintUsingAt(screen, 10, 31, "L2=##.##mH   C2=###.#µF", {r.L2, r.C2}, true);
  PrintUsingAt(screen, 10, 58, "C3=###.#µF", {r.C3}, true);
}

// Fills two rows: `row` takes the series parts and `row + 1` the parallel ones, matching the upper
// and lower lines of the drawing. The title has its own fixed position, so it must be changed
// along with `row`.
void PrintSecondOrderBlock(console::TextScreen& screen, const ScreenText& title, int row,
                           const ThreeWaySecondOrder& r) {
  console::PrintAt(screen, title);
  PrintUsingAt(screen, row, 12, "L1=##.##mH", {r.L1}, true);
  PrintUsingAt(screen, row, 28, "C2=###.#µF   L3=##.##mH", {r.C2, r.L3}, true);
  PrintUsingAt(screen, row, 56, "C4=###.#µF", {r.C4}, true);
  PrintUsingAt(screen, row + 1, 14, "C1=###.#µF", {r.C1}, true);
  PrintUsingAt(screen, row + 1, 30, "L2=##.##mH   C3=###.#µF", {r.L2, r.C3}, true);
  PrintUsingAt(screen, row + 1, 58, "L4=##.##mH", {r.L4}, true);
}

}  // namespace

console::ScreenId ThreeWayFilterScreen(console::TextScreen& screen, design::Design&) {
  // The inputs must be complete before the screen is cleared, since the results replace the entry
  // page; the summary then repeats what was typed.
  const ThreeWayInputs in = AskInputs(screen);

  screen.ClearScreen();
  console::PrintAt(screen, kResultTitle);
  PrintSummary(screen, in);
  PrintFirstOrder(screen, ThreeWayButterworth6(in));
  // Drawn once for both 12 dB/oct blocks, which have the same parts in the same places and differ
  // only in their values.
  console::PrintAt(screen, kSecondOrderFrame);
  // The titles sit on rows 17 and 20, so the blocks take rows 18 and 19, then 21 and 22, without
  // overlapping.
  PrintSecondOrderBlock(screen, kButterworthTitle, 18, ThreeWayButterworth12(in));
  PrintSecondOrderBlock(screen, kLinkwitzRileyTitle, 21, ThreeWayLinkwitzRiley12(in));

  return FilterFooter(screen);
}

}  // namespace kaldorex::crossover
