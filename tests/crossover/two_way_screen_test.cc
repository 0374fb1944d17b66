/*
 * Runs the two-way filter screen on scripted input and compares the cells it leaves behind with
 * literal expectations. A run types its lines in prompt order: cut-off frequency, woofer
 * impedance, tweeter impedance. With all three accepted it ends waiting in the footer, while a
 * shorter or refused entry leaves it waiting at a prompt, and tests use that stop to tell
 * acceptance from refusal. Text, colour, cursor row and the message on row 25 are then read from
 * the finished run, so Run() has to come before any check.
 */
#include "crossover/two_way_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/colors.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using namespace console::colors;

using testing::Compose;
using testing::ExpectBlinkingYellowOnRed;
using testing::ExpectForegrounds;
using testing::ForegroundAt;
using testing::ScreenRun;

// Binds the screen under test, so a test states only the typed lines.
struct TwoWayRun : ScreenRun {
  explicit TwoWayRun(const std::vector<std::string>& lines)
      : ScreenRun(TwoWayFilterScreen, lines) {}
};

TEST(TwoWayFilterScreen, WorkedExampleShowsEveryCell) {
  TwoWayRun r({"2500", "8", "6"});
  ASSERT_TRUE(r.Run());  // waiting in the footer
  // The numbers can be checked by hand. At 2500 Hz, 8 ohm gives L1 = 8/(2π·2500) = 0.51 mH and 6
  // ohm gives C2 = 1/(2π·2500·6) = 10.6 µF. The second-order Butterworth row scales these by √2
  // (0.72 mH) and 1/√2 (7.5 µF), Linkwitz-Riley by 2 (1.02 mH) and 1/2 (5.3 µF).
  const std::pair<int, std::string> rows[] = {
      {1, Compose({{7, "****** FILTRAGE PASSIF 2 VOIES ******"}})},
      {2, ""},
      {3, " Fréquence de coupure f0 (Hz) ? 2500"},
      {4, Compose({{2, "Impédance à f0 du Boomer-medium (ohm)? 8"}, {62, "Phase +/- = P1"}})},
      {5, Compose({{2, "Impédance à f0 du tweeter (ohm) ? 6"}, {62, "Phase +/- = P2"}})},
      {6, ""},
      {7, Compose({{10, "***** 1ER ET 2EME ORDRE *****"}})},
      {8, Compose({{28, "L1+(C1//Boomer-medium), C2+(L2//Tweeter)"}})},
      {9, ""},
      {10, Compose({{26, "L1(mH)      C1(µF)      C2(µF)      L2(mH)"}, {74, "P1,P2"}})},
      {11, Compose({{1, " 6dB/oct Butterworth"}, {26, " 0.51"}, {50, " 10.6"}, {74, "+  +"}})},
      {12, Compose({{1, "12dB/oct Butterworth"},
                    {26, " 0.72         5.6"},
                    {50, "  7.5        0.54"},
                    {74, "+  -"}})},
      {13, Compose({{1, "12dB/oct Linkwitz-Riley"},
                    {26, " 1.02         4.0"},
                    {50, "  5.3        0.76"},
                    {74, "+  -"}})},
      {14, ""},
      {15, Compose({{11, "*****  3EME ORDRE *****"}})},
      {16, ""},
      {17, "                L11---L12---(+)Boomer-medium    C21---C22---(+)Tweeter"},
      {18, "                    |                               |"},
      {19, "                    C1                              L2"},
      {20, ""},
      {21, Compose({{1, "Butterworth"},
                    {16, "L11= 0.76mH  L12= 0.26mH     C21= 7.07µF  C22= 21.2µF"}})},
      {22, Compose({{16, "       C1= 10.6µF                   L2= 0.29mH"}})},
      {23, ""},
      {24,
       Compose(
           {{3, " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------"}})},
      {25, Compose({{72, "4:Courbes"}})},
  };
  // Leading blanks count in the comparison, so a text that moves by one column fails here too.
  for (const auto& [row, text] : rows) EXPECT_EQ(r.c.Trimmed(row), text) << "row " << row;

  // The first-order row has no C1 and no L2.
  EXPECT_EQ(r.c.At(11, 31, 19), std::string(19, ' '));
  // C2 ends at column 54 and the phase signs start at 74, so the 19 columns between them must be
  // blank.
  EXPECT_EQ(r.c.At(11, 55, 19), std::string(19, ' '));
}

TEST(TwoWayFilterScreen, Colors) {
  TwoWayRun r({"2500", "8", "6"});
  ASSERT_TRUE(r.Run());
  // Many of the cells are the first or last of a text, such as columns 7 and 43 of the title, so a
  // colour that starts late or stops early shows up.
  const std::vector<ForegroundAt> cells = {
      {1, 7, kCyan},        {1, 43, kCyan},       {3, 2, kLightGrey},   {3, 33, kLightGrey},
      {4, 62, kLightGrey},  {5, 75, kLightGrey},  {7, 10, kCyan},       {7, 38, kCyan},
      {8, 28, kBrown},      {8, 67, kBrown},      {10, 26, kMagenta},   {10, 74, kMagenta},
      {11, 2, kMagenta},    {11, 29, kLightGrey}, {11, 74, kLightGrey}, {12, 1, kMagenta},
      {12, 42, kLightGrey}, {12, 66, kLightGrey}, {13, 23, kMagenta},   {13, 77, kLightGrey},
      {15, 11, kCyan},      {15, 33, kCyan},      {17, 17, kBrown},     {17, 70, kBrown},
      {18, 21, kBrown},     {19, 53, kBrown},     {21, 1, kMagenta},    {21, 11, kMagenta},
      {21, 16, kLightGrey}, {21, 68, kLightGrey}, {22, 23, kLightGrey}, {22, 61, kLightGrey},
      {24, 3, kGreen},      {24, 77, kGreen},
  };
  ExpectForegrounds(r.c, cells);
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(r.c.screen.Cell(11, column).color.background, kBlack) << column;
  }
}

// Where the screen waits after a typed value: the prompt row and the
// message on row 25.
struct Outcome {
  int promptRow;
  std::string message;
};

// EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that returns a
// value. After a failed run the outcome is still returned and compared.
Outcome After(const std::vector<std::string>& lines) {
  TwoWayRun r(lines);
  EXPECT_TRUE(r.Run());
  return {r.c.screen.CursorRow(), r.Message()};
}

// The rows pin which bounds belong to the range: both 20 and 20000 are accepted for f0, while an
// impedance must be above 1 but may equal 50. An empty entry and 1e50 are refused with the same
// message as a value just outside.
TEST(TwoWayFilterScreen, FieldBoundsAndTheirSense) {
  const std::string f0Message = Compose({{10, " 20 Hz < f0 < 20000 Hz"}});
  const std::string zbMessage = Compose({{10, " 1 Ohm < Z boomer < 50 Ohms"}});
  const std::string ztMessage = Compose({{10, " 1 Ohm < Z tweeter < 50 Ohms"}});
  // Once the footer waits, row 25 tells of its key 4.
  const std::string curvesHint = Compose({{72, "4:Courbes"}});
  const struct {
    // Only the last line is under test; those before it are valid and lead to its field.
    std::vector<std::string> lines;
    int promptRow;  // 3: f0 asked again, 4: Zb, 5: Zt, 24: the footer
    std::string message;
  } rows[] = {
      {{"20"}, 4, ""},
      {{"20000"}, 4, ""},
      {{"19.9"}, 3, f0Message},
      {{"20000.5"}, 3, f0Message},
      {{""}, 3, f0Message},
      {{"1e50"}, 3, f0Message},
      {{"2500", "1"}, 4, zbMessage},
      {{"2500", "1.01"}, 5, ""},
      {{"2500", "50"}, 5, ""},
      {{"2500", "50.01"}, 4, zbMessage},
      {{"2500", "8", "1"}, 5, ztMessage},
      {{"2500", "8", "1.01"}, 24, curvesHint},
      {{"2500", "8", "50"}, 24, curvesHint},
      {{"2500", "8", "50.01"}, 5, ztMessage},
  };
  for (const auto& row : rows) {
    const Outcome o = After(row.lines);
    // The count of earlier lines tells the fields apart: "1.01 after 1" is the woofer's, "1.01
    // after 2" the tweeter's.
    const std::string name = row.lines.back() + " after " + std::to_string(row.lines.size() - 1);
    EXPECT_EQ(o.promptRow, row.promptRow) << name;
    EXPECT_EQ(o.message, row.message) << name;
  }
}

TEST(TwoWayFilterScreen, RefusedMessageBlinksYellowOnRedUntilAccepted) {
  TwoWayRun refused({"19.9"});
  ASSERT_TRUE(refused.Run());
  ExpectBlinkingYellowOnRed(refused.c, 25, 10, 32);
  // The message's last visible character is in column 31. Black at 33 shows that the red stops
  // with the message and doesn't fill the row.
  EXPECT_EQ(refused.c.screen.Cell(25, 33).color.background, kBlack);

  TwoWayRun accepted({"19.9", "2500"});
  ASSERT_TRUE(accepted.Run());
  EXPECT_EQ(accepted.Message(), "");
  // An empty message isn't proof enough, since blanks left on red would also read as empty; the
  // background must be black again.
  EXPECT_EQ(accepted.c.screen.Cell(25, 10).color.background, kBlack);
}

// The frequency's blank-out wipes the refused entry; the impedances have
// none, so a shorter retyped value leaves the tail of the refused one.
TEST(TwoWayFilterScreen, BlankOutOnlyBeforeTheFrequency) {
  TwoWayRun f0({"123456", "2500"});
  ASSERT_TRUE(f0.Run());
  // Without the blank-out, 2500 typed over 123456 would read 250056.
  EXPECT_EQ(f0.c.Trimmed(3), " Fréquence de coupure f0 (Hz) ? 2500");

  // 12345 is refused, then 8 replaces only its first digit, which leaves 82345 on show. The P1
  // label proves that the value taken was 8, as 82345 would be out of range.
  TwoWayRun zb({"2500", "12345", "8"});
  ASSERT_TRUE(zb.Run());
  EXPECT_EQ(zb.c.Trimmed(4),
            Compose({{2, "Impédance à f0 du Boomer-medium (ohm)? 82345"}, {62, "Phase +/- = P1"}}));

  TwoWayRun zt({"2500", "8", "777", "6"});
  ASSERT_TRUE(zt.Run());
  EXPECT_EQ(zt.c.Trimmed(5),
            Compose({{2, "Impédance à f0 du tweeter (ohm) ? 677"}, {62, "Phase +/- = P2"}}));
}

// An impedance of 1 is refused, so row 4 has no label yet. Once 8 is accepted P1 appears, while
// row 5 stays without P2 until its own value is accepted.
TEST(TwoWayFilterScreen, PhaseLabelsFollowTheirAcceptedField) {
  TwoWayRun r({"2500", "1"});
  ASSERT_TRUE(r.Run());
  EXPECT_EQ(r.c.At(4, 62, 14), std::string(14, ' '));
  TwoWayRun s({"2500", "8"});
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.c.At(4, 62, 14), "Phase +/- = P1");
  EXPECT_EQ(s.c.At(5, 62, 14), std::string(14, ' '));
}

TEST(TwoWayFilterScreen, FooterKeys) {
  // Each pair gives the keys typed once the three values are in, and the screen they must lead to.
  testing::ExpectFooterCases(TwoWayFilterScreen, {"2500", "8", "6"},
                             {
                                 {"1", console::Screen::kFilterMenu},
                                 {"2", console::Screen::kMainMenu},
                                 {"3", console::Screen::kQuit},
                                 {"0456789a \r3", console::Screen::kQuit},
                             });
  TwoWayRun arrows({"2500", "8", "6"});
  arrows.c.platform.Key(testing::kLeft).Key(testing::kF1).Type("9");
  EXPECT_TRUE(arrows.Run());  // still waiting in the footer
}

// The lowest frequency with the highest woofer impedance gives the largest coil, 50/(2π·20), about
// 398 mH; with a tweeter impedance close to its lower bound it gives a capacitor of about 7879 µF.
TEST(TwoWayFilterScreen, OverflowAtTheEndsOfTheRanges) {
  TwoWayRun r({"20", "50", "1.01"});
  ASSERT_TRUE(r.Run());
  // Too wide for "##.##": the overflow form pushes nothing off the row.
  EXPECT_EQ(r.c.At(11, 26, 7), "%397.88");
  // The leading % marks a number wider than its field. The value starts at column 50 as in the
  // worked example, so the wide L1 before it has shifted nothing.
  EXPECT_EQ(r.c.At(11, 50, 7), "%7878.9");
}

}  // namespace
}  // namespace kaldorex::crossover
