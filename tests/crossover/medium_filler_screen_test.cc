/*
 * Drives the medium filler screen with scripted lines on a headless console and compares the text,
 * colours and cursor it leaves behind. The lines answer Finf, Fsup, Z1 and Z2 in that order, and a
 * refused line is followed by another for the same field. Four accepted answers bring the result
 * on row 10 and the footer on row 24, where a key chooses the next screen. Row 25 holds the
 * refusal message; rows and columns count from 1.
 */
#include "crossover/medium_filler_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using namespace console::colors;

using testing::ExpectBlinkingYellowOnRed;
using testing::ExpectFieldCases;
using testing::FieldCase;
using testing::HeadlessConsole;

// Runs the screen on the scripted lines until it waits for a key.
void RunTyped(HeadlessConsole& c, const std::vector<std::string>& lines) {
  testing::RunTyped(c, lines, MediumFillerScreen);
}

TEST(MediumFillerScreen, WorkedExampleScreen) {
  HeadlessConsole c;
  RunTyped(c, {"1000", "2000", "8", "8"});

  EXPECT_EQ(c.Trimmed(1), std::string(16, ' ') + "***** MEDIUM FILLER AU 1er ORDRE *****");
  EXPECT_EQ(c.screen.Cell(1, 17).color.foreground, kCyan);
  EXPECT_EQ(c.screen.Cell(4, 10).color.foreground, kLightGrey);
  EXPECT_EQ(c.Trimmed(2), "");
  EXPECT_EQ(c.Trimmed(3), "");
  EXPECT_EQ(c.Trimmed(4), "         Fréquence inférieure de coupure ? 1000");
  EXPECT_EQ(c.Trimmed(5), "         Fréquence supérieure de coupure ? 2000");
  EXPECT_EQ(c.Trimmed(6), "         Impédance du médium à sa fréquence inférieure de coupure ? 8");
  EXPECT_EQ(c.Trimmed(7), "         Impédance du médium à sa fréquence supérieure de coupure ? 8");
  EXPECT_EQ(c.Trimmed(10), "         Mettre en série sur le médium C=  9.9 µF  et L= 1.27 mH");
  EXPECT_EQ(c.screen.Cell(10, 10).color.foreground, kLightGrey);
  EXPECT_EQ(c.Trimmed(13), "         L'intérêt de cette méthode est de pouvoir travailler");
  EXPECT_EQ(c.Trimmed(14), "     sur une bande plus étroite ou légèrement décalée");
  EXPECT_EQ(c.Trimmed(15), "     de celle automatiquement choisie dans les filtres 3 voies");
  // Together with the rows compared one by one, this list covers the 25 rows of the screen, so
  // stray text on any of them fails the test.
  for (int row : {8, 9, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 25}) {
    EXPECT_EQ(c.Trimmed(row), "") << "row " << row;
  }
  EXPECT_EQ(c.Trimmed(24),
            "   ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------");
  EXPECT_EQ(c.screen.Cell(24, 4).color.foreground, kGreen);
}

TEST(MediumFillerScreen, SecondExampleResultLine) {
  HeadlessConsole c;
  RunTyped(c, {"300", "3000", "8", "10"});
  // At 300 Hz the capacitor's 9.09 ohm less the coil's 1.09 gives Z1 = 8; at 3000 Hz the coil's
  // 10.91 less the capacitor's 0.91 gives Z2 = 10.
  EXPECT_EQ(c.At(10, 10, 56), "Mettre en série sur le médium C= 58.4 µF  et L= 0.58 mH ");
}

// Each field's bounds and their sense: the value just typed is refused
// (its message on row 25) or accepted (row 25 blank, the next field asked).
TEST(MediumFillerScreen, FieldBounds) {
  const std::string kFinf = " 20 Hz < Finf < 20000 Hz ", kFsup = " Finf < Fsup < 20000 Hz ",
                    kZ1 = " 1 < Z1 < 50 Ohms ", kZ2 = " 1 < Z2 < 50 Ohms ";
  // Finf may be 20 but not 20000, which keeps room for a higher Fsup; Fsup may be exactly 20000,
  // and both impedances may be 1 or 50.
  const std::vector<FieldCase> rows = {
      {{}, "20", ""},
      {{}, "19.99", kFinf},
      {{}, "0", kFinf},
      {{}, "abc", kFinf},
      {{}, "19999.99", ""},
      {{}, "20000", kFinf},
      {{}, "1e50", kFinf},
      {{"1000"}, "1000", kFsup},
      {{"1000"}, "999", kFsup},
      {{"1000"}, "1000.01", ""},
      {{"1000"}, "20000", ""},
      {{"1000"}, "20000.01", kFsup},
      {{"20"}, "20000", ""},
      {{"19999.99"}, "20000", ""},
      // One float step above Finf, both with the same stored angular frequency.
      {{"1511"}, "1511.0001", kFsup},
      {{"1511"}, "1511.001", ""},
      {{"1000", "2000"}, "1", ""},
      {{"1000", "2000"}, "0.99", kZ1},
      {{"1000", "2000"}, "50", ""},
      {{"1000", "2000"}, "50.01", kZ1},
      {{"1000", "2000", "8"}, "1", ""},
      {{"1000", "2000", "8"}, "0.99", kZ2},
      {{"1000", "2000", "8"}, "50", ""},
      {{"1000", "2000", "8"}, "50.01", kZ2},
  };
  ExpectFieldCases(rows, MediumFillerScreen);
}

TEST(MediumFillerScreen, RefusedValueBlinksAndIsAskedAgain) {
  HeadlessConsole c;
  RunTyped(c, {"1000", "500"});
  // The message, blinking yellow on red, with its blanks on red too.
  EXPECT_EQ(c.Row(25, 1, 40),
            std::string(9, ' ') + " Finf < Fsup < 20000 Hz " + std::string(7, ' '));
  // The message is 24 characters wide from column 10, so 10 and 33 are its outer blanks and 11 is
  // its first letter.
  ExpectBlinkingYellowOnRed(c, 25, {10, 11, 33});
  // The blank-out wiped the refused 500 and the prompt waits again; Finf stays.
  EXPECT_EQ(c.Trimmed(5), "         Fréquence supérieure de coupure ?");
  EXPECT_EQ(c.Trimmed(4), "         Fréquence inférieure de coupure ? 1000");
  EXPECT_EQ(c.screen.CursorRow(), 5);
  // The question mark stands in column 42 and one blank follows it, so typing starts at 44.
  EXPECT_EQ(c.screen.CursorColumn(), 44);
}

TEST(MediumFillerScreen, AcceptedValueClearsTheMessage) {
  HeadlessConsole c;
  RunTyped(c, {"1000", "500", "2000"});
  EXPECT_EQ(c.Trimmed(25), "");
  EXPECT_EQ(c.screen.Cell(25, 10).color.background, kBlack);
  EXPECT_EQ(c.Trimmed(5), "         Fréquence supérieure de coupure ? 2000");
}

// The closed band refused, then a usable Fsup: a finite result.
TEST(MediumFillerScreen, BandTooNarrowForDistinctFrequenciesIsRefused) {
  // Floats near 1511 are about 0.00012 apart, which is 0.00077 in angular frequency, less than the
  // 0.00098 between floats near 9494. Two neighbouring frequencies can thus share one angular
  // frequency, and the parts have no finite value for a band of zero width.
  HeadlessConsole refused;
  RunTyped(refused, {"1511", "1511.0001"});
  EXPECT_EQ(refused.At(25, 10, 24), " Finf < Fsup < 20000 Hz ");

  HeadlessConsole c;
  RunTyped(c, {"1511", "1511.0001", "1511.001", "8", "8"});
  // Only the result row is searched: the prompt on row 4 contains "inf" in "inférieure".
  const std::string result = c.Row(10);
  EXPECT_EQ(result.find("inf"), std::string::npos) << result;
  EXPECT_EQ(result.find("nan"), std::string::npos) << result;
  EXPECT_EQ(c.At(10, 10, 32), "Mettre en série sur le médium C=");
  EXPECT_EQ(c.Trimmed(25), "");
}

TEST(MediumFillerScreen, FooterKeys) {
  testing::ExpectFooterCases(
      MediumFillerScreen, {"1000", "2000", "8", "8"},
      {
          {"1", console::Screen::kFilterMenu},
          {"2", console::Screen::kMainMenu},
          {"3", console::Screen::kQuit},
          {"0x 9-4\r1", console::Screen::kFilterMenu},  // other keys are ignored
      });
}

}  // namespace
}  // namespace kaldorex::crossover
