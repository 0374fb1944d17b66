#include "crossover/three_way_screen.h"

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

const std::vector<std::string> kExample = {"500", "5000", "8", "6", "7", "6"};

struct ThreeWayRun : ScreenRun {
  explicit ThreeWayRun(const std::vector<std::string>& lines)
      : ScreenRun(ThreeWayFilterScreen, lines) {}
};

TEST(ThreeWayFilterScreen, InputPageLayout) {
  ThreeWayRun r({"500", "5000", "8", "6", "7"});
  ASSERT_TRUE(r.Run());  // waiting for the tweeter's impedance
  const std::pair<int, std::string> rows[] = {
      {1, Compose({{20, "****** FILTRAGE PASSIF 3 VOIES ******"}})},
      {2, ""},
      {3, " Fréquence de coupure Boomer/Medium f1 (Hz) ? 500"},
      {4, " Fréquence de coupure Medium/Tweeter f2(Hz) ? 5000"},
      {5, " Impédance à f1 du Boomer (ohm) ? 8"},
      {6, " Impédance à f1 du Medium (ohm) ? 6"},
      {7, " Impédance à f2 du Medium (ohm) ? 7"},
      {8, " Impédance à f2 du Tweeter (ohm) ?"},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(r.c.Trimmed(row), text) << "row " << row;
  EXPECT_EQ(r.Fg(1, 20), kCyan);
  EXPECT_EQ(r.Fg(3, 2), kLightGrey);
  EXPECT_EQ(r.c.screen.CursorRow(), 8);
  EXPECT_EQ(r.c.screen.CursorColumn(), 36);
}

TEST(ThreeWayFilterScreen, WorkedExampleResultPage) {
  ThreeWayRun r(kExample);
  ASSERT_TRUE(r.Run());  // waiting in the footer
  const std::pair<int, std::string> rows[] = {
      {1, Compose({{20, "***** FILTRAGE PASSIF 3 VOIES *****"}})},
      {2, ""},
      {3,
       Compose({{1, "f1=  500  Hz"}, {23, "Z boomer  =  8  ohms"}, {51, "Z1 medium =  6  ohms"}})},
      {4,
       Compose({{1, "f2=  5000  Hz"}, {23, "Z2 medium =  7  ohms"}, {51, "Z tweeter =  6  ohms"}})},
      {5, ""},
      {6, Compose({{21, "***** 6dB/oct Butterworth *****"}})},
      {7, ""},
      {8, "           L1---(+) Boomer   L2--C2---(+)Medium   C3---(+)Tweeter"},
      {9, ""},
      {10, Compose({{8, "L1= 2.55mH"}, {31, "L2= 0.22mH   C2= 53.1µF"}, {58, "C3=  5.3µF"}})},
      {11, ""},
      {12, Compose({{25, "***** 12dB/oct *****"}})},
      {13, ""},
      {14, "           L1---(+)Boomer      C2---L3---(-)Medium    C4---(+)Tweeter"},
      {15, "              |                   |    |                 |"},
      {16, "              C1                  L2   C3                L4"},
      {17, "Butterworth"},
      {18, Compose({{12, "L1= 3.60mH"}, {28, "C2= 37.5µF   L3= 0.32mH"}, {56, "C4=  3.8µF"}})},
      {19, Compose({{14, "C1= 28.1µF"}, {30, "L2= 2.70mH   C3=  3.2µF"}, {58, "L4= 0.27mH"}})},
      {20, "Linkwitz-Riley"},
      {21, Compose({{12, "L1= 5.09mH"}, {28, "C2= 26.5µF   L3= 0.45mH"}, {56, "C4=  2.7µF"}})},
      {22, Compose({{14, "C1= 19.9µF"}, {30, "L2= 3.82mH   C3=  2.3µF"}, {58, "L4= 0.38mH"}})},
      {23, ""},
      {24,
       Compose(
           {{3, " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------"}})},
      {25, ""},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(r.c.Trimmed(row), text) << "row " << row;
}

TEST(ThreeWayFilterScreen, ResultPageColors) {
  ThreeWayRun r(kExample);
  ASSERT_TRUE(r.Run());
  const std::vector<ForegroundAt> cells = {
      {1, 20, kCyan},       {1, 54, kCyan},      {3, 1, kLightGrey},   {3, 70, kLightGrey},
      {4, 30, kLightGrey},  {6, 21, kCyan},      {6, 51, kCyan},       {8, 12, kBrown},
      {8, 65, kBrown},      {10, 8, kLightGrey}, {10, 67, kLightGrey}, {12, 25, kCyan},
      {12, 44, kCyan},      {14, 12, kBrown},    {14, 69, kBrown},     {15, 15, kBrown},
      {16, 58, kBrown},     {17, 1, kCyan},      {17, 11, kCyan},      {18, 12, kLightGrey},
      {19, 67, kLightGrey}, {20, 1, kCyan},      {20, 14, kCyan},      {21, 28, kLightGrey},
      {22, 58, kLightGrey}, {24, 3, kGreen},     {24, 77, kGreen},
  };
  ExpectForegrounds(r.c, cells);
}

// The summary shows the values as stored, in their plain form; f1 and f2
// after their cut to whole hertz.
TEST(ThreeWayFilterScreen, SummaryShowsCutFrequenciesAndPlainImpedances) {
  ThreeWayRun r({"500.7", "5000.9", "6.5", "8", "7", "6"});
  ASSERT_TRUE(r.Run());
  EXPECT_EQ(
      r.c.Trimmed(3),
      Compose({{1, "f1=  500  Hz"}, {23, "Z boomer  =  6.5  ohms"}, {51, "Z1 medium =  8  ohms"}}));
  EXPECT_EQ(r.c.At(4, 1, 13), "f2=  5000  Hz");
  // The results use the cut values: L1 of the 6 dB/oct row is 6.5 × 159.15494 / 500.
  EXPECT_EQ(r.c.At(10, 8, 10), "L1= 2.07mH");
}

// A long plain number that does not fit the rest of its row starts the next
// one; an item printed later on the same row overwrites a longer one's tail.
TEST(ThreeWayFilterScreen, SummaryFitRule) {
  ThreeWayRun r({"500", "5000", "4.7", "6", "7", "4.7"});
  ASSERT_TRUE(r.Run());
  // Zb's 36 characters run to column 58; Z1 medium at 51 overwrites them.
  EXPECT_EQ(r.c.Trimmed(3), Compose({{1, "f1=  500  Hz"},
                                     {23, "Z boomer  =  4.699999809265137  ohms"},
                                     {51, "Z1 medium =  6  ohms"}}));
  EXPECT_EQ(r.c.At(3, 23, 30), "Z boomer  =  4.6999998092651Z1");
  // The tweeter's number does not fit after column 62: it starts row 5.
  EXPECT_EQ(r.c.Trimmed(4),
            Compose({{1, "f2=  5000  Hz"}, {23, "Z2 medium =  7  ohms"}, {51, "Z tweeter ="}}));
  EXPECT_EQ(r.c.Trimmed(5), " 4.699999809265137  ohms");
  EXPECT_EQ(r.c.Trimmed(6), Compose({{21, "***** 6dB/oct Butterworth *****"}}));
}

// Where the screen waits after the typed lines: the prompt row and the
// message on row 25.
struct Outcome {
  int promptRow;
  std::string message;
};

Outcome After(const std::vector<std::string>& lines) {
  ThreeWayRun r(lines);
  EXPECT_TRUE(r.Run());
  return {r.c.screen.CursorRow(), r.Message()};
}

std::string Message(std::string_view text) {
  return Compose({{10, std::string(text)}});
}

TEST(ThreeWayFilterScreen, FieldBoundsAndTheirSense) {
  const std::string f1 = Message(" 20 Hz < f1 < 20000Hz");
  const std::string f2 = Message(" f1+10% < f2 < 20000");
  const std::string zb = Message(" 1 Ohm < Z1 boomer < 50 Ohms");
  const std::string zm1 = Message(" 1 Ohm < Z1 medium < 50 Ohms");
  const std::string zm2 = Message(" 1 Ohm < Z2 medium < 50 Ohms");
  const std::string zt = Message(" 1 Ohm < Z2 tweeter < 50 Ohms");
  const std::vector<std::string> to = {"1000", "5000"};  // f1 and f2 accepted
  auto then = [](std::vector<std::string> lines, std::initializer_list<std::string> more) {
    lines.insert(lines.end(), more);
    return lines;
  };
  const struct {
    std::vector<std::string> lines;
    int promptRow;  // the field asked next (24: the footer)
    std::string message;
  } rows[] = {
      {{"20"}, 4, ""},
      {{"20000"}, 4, ""},
      {{"19.99"}, 3, f1},
      {{"20000.5"}, 3, f1},
      {{"abc"}, 3, f1},
      {{"1000", "1100"}, 4, f2},
      {{"1000", "1100.01"}, 5, ""},
      {{"1000.9", "1100"}, 4, f2},  // tested against the cut f1
      {{"1000", "20000"}, 5, ""},
      {{"1000", "20000.5"}, 4, f2},
      {{"20", "22"}, 4, f2},
      {{"20", "22.01"}, 5, ""},
      {{"1005", "1105.5"}, 4, f2},
      {{"1005", "1105.6"}, 5, ""},
      {then(to, {"1"}), 5, zb},
      {then(to, {"1.01"}), 6, ""},
      {then(to, {"50"}), 6, ""},
      {then(to, {"50.01"}), 5, zb},
      {then(to, {"8", "1"}), 6, zm1},
      {then(to, {"8", "50"}), 7, ""},
      {then(to, {"8", "50.01"}), 6, zm1},
      {then(to, {"8", "6", "1"}), 7, zm2},
      {then(to, {"8", "6", "1.01"}), 8, ""},
      {then(to, {"8", "6", "50.01"}), 7, zm2},
      {then(to, {"8", "6", "7", "1"}), 8, zt},
      {then(to, {"8", "6", "7", "50"}), 24, ""},
      {then(to, {"8", "6", "7", "50.01"}), 8, zt},
  };
  for (const auto& row : rows) {
    const Outcome o = After(row.lines);
    std::string name;
    for (const std::string& line : row.lines) name += line + "/";
    EXPECT_EQ(o.promptRow, row.promptRow) << name;
    EXPECT_EQ(o.message, row.message) << name;
  }
}

// f2 = 1100.01 is accepted and used as 1100.
TEST(ThreeWayFilterScreen, F2JustAboveTheMarginIsCut) {
  ThreeWayRun r({"1000", "1100.01", "8", "6", "7", "6"});
  ASSERT_TRUE(r.Run());
  EXPECT_EQ(r.c.At(4, 1, 13), "f2=  1100  Hz");
}

// Each refused entry is wiped from its blank-out before the prompt shows
// again; the message stays while the user types.
TEST(ThreeWayFilterScreen, RefusedEntryIsWipedAndMessageStays) {
  ThreeWayRun r({"500", "123456789"});
  ASSERT_TRUE(r.Run());
  EXPECT_EQ(r.c.Trimmed(4), " Fréquence de coupure Medium/Tweeter f2(Hz) ?");
  EXPECT_EQ(r.Message(), Message(" f1+10% < f2 < 20000"));
  ExpectBlinkingYellowOnRed(r.c, 25, {10});
}

// From f1 = 18182 Hz no f2 can pass: the refused f2 shows its message and
// f1 is asked again from its blank-out, so the user is never trapped.
TEST(ThreeWayFilterScreen, F1TooHighForAnyF2LeadsBackToF1) {
  ThreeWayRun r({"18182", "20000"});
  ASSERT_TRUE(r.Run());
  EXPECT_EQ(r.Message(), Message(" f1+10% < f2 < 20000"));
  EXPECT_EQ(r.c.Trimmed(3), " Fréquence de coupure Boomer/Medium f1 (Hz) ?");
  // The refused f2 is wiped: its row shows the prompt alone.
  EXPECT_EQ(r.c.Trimmed(4), " Fréquence de coupure Medium/Tweeter f2(Hz) ?");
  EXPECT_EQ(r.c.screen.CursorRow(), 3);
  EXPECT_EQ(r.c.screen.CursorColumn(), 47);

  // A lower f1 then goes on as usual, and the f2 entry is wiped.
  ThreeWayRun lower({"20000", "5", "18181.9"});
  ASSERT_TRUE(lower.Run());
  EXPECT_EQ(lower.Message(), "");
  EXPECT_EQ(lower.c.Trimmed(4), " Fréquence de coupure Medium/Tweeter f2(Hz) ?");
  EXPECT_EQ(lower.c.screen.CursorRow(), 4);

  ThreeWayRun done({"19000", "", "18181", "20000", "8", "6", "7", "6"});
  ASSERT_TRUE(done.Run());
  EXPECT_EQ(done.c.At(3, 1, 14), "f1=  18181  Hz");
  EXPECT_EQ(done.c.At(4, 1, 14), "f2=  20000  Hz");
}

// An f1 refused while the f2 message is still shown keeps the f1 message.
TEST(ThreeWayFilterScreen, F1RefusedAfterTheWayBack) {
  ThreeWayRun r({"18500", "20000", "5"});
  ASSERT_TRUE(r.Run());
  EXPECT_EQ(r.Message(), Message(" 20 Hz < f1 < 20000Hz"));
  EXPECT_EQ(r.c.screen.CursorRow(), 3);
}

TEST(ThreeWayFilterScreen, FooterKeys) {
  testing::ExpectFooterCases(ThreeWayFilterScreen, kExample,
                             {
                                 {"1", console::Screen::kFilterMenu},
                                 {"2", console::Screen::kMainMenu},
                                 {"3", console::Screen::kQuit},
                                 {"0459a 2", console::Screen::kMainMenu},
                             });
}

}  // namespace
}  // namespace kaldorex::crossover
