/*
 * Feeds a coil resistance and then an inductance to the woofer compensation screen, and checks the
 * page, the limits on both answers and the footer keys. The values shown follow R = 1.25 x Rcc and
 * C = L / R squared, so the second result depends on the first. A refused answer leaves earlier
 * ones in place and repeats only its own question. The footer takes keys once both answers are
 * accepted.
 */
#include "crossover/impedance_compensation_screen.h"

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
  testing::RunTyped(c, lines, ImpedanceCompensationScreen);
}

TEST(ImpedanceCompensationScreen, WorkedExampleScreen) {
  HeadlessConsole c;
  RunTyped(c, {"6", "0.5"});

  EXPECT_EQ(c.Trimmed(1), std::string(16, ' ') + "***** COMPENSATION D'IMPEDANCE BOOMER *****");
  EXPECT_EQ(c.screen.Cell(1, 17).color.foreground, kCyan);
  EXPECT_EQ(c.Trimmed(3), "   Elle s'effectue à l'aide d'un groupement RC série");
  EXPECT_EQ(c.Trimmed(4), "          monté en dérivation aux bornes du boomer.");
  EXPECT_EQ(c.Trimmed(6), "   Sa fonction est de maintenir l'impédance du boomer");
  EXPECT_EQ(c.Trimmed(7), "          constante au voisinage de la fréquence de coupure.");
  EXPECT_EQ(c.screen.Cell(3, 4).color.foreground, kLightGrey);
  EXPECT_EQ(c.Trimmed(10), "    Résistance en continu de la bobine du HP (ohm) ? 6");
  EXPECT_EQ(c.Trimmed(12), "    Autoinductance de la bobine du HP (mH) ? 0.5");
  // Row takes a first and last column, whereas At takes a start and a length. Unlike Trimmed it
  // keeps the space after the unit. Here R = 1.25 x 6 = 7.50, and C = 0.5 mH / 7.5 squared = 8.89
  // µF.
  EXPECT_EQ(c.Row(16, 10, 35), "Valeur de R :    7.50 ohm ");
  EXPECT_EQ(c.Row(18, 10, 34), "Valeur de C :    8.89 µF ");
  EXPECT_EQ(c.screen.Cell(16, 25).color.foreground, kLightGrey);
  // These are the rows without text; a blank row 25 also shows that no error message was raised.
  for (int row : {2, 5, 8, 9, 11, 13, 14, 15, 17, 19, 20, 21, 22, 23, 25}) {
    EXPECT_EQ(c.Trimmed(row), "") << "row " << row;
  }
  EXPECT_EQ(c.Trimmed(24),
            "   ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------");
  EXPECT_EQ(c.screen.Cell(24, 4).color.foreground, kGreen);
}

TEST(ImpedanceCompensationScreen, FieldBounds) {
  const std::string kRcc = " 0.5 Ohm < Rcc < 32 Ohms ", kL = " 0.01 mH < L < 20 mH";
  // An empty message means accepted. Rcc may equal 0.5 or 32, and L may equal 20 but not 0.01,
  // which is why 0.0100001 is tried just above it. The answer "6,5" passes, so the comma is not
  // simply dropped: 65 would be over the limit.
  const std::vector<FieldCase> rows = {
      {{}, "0.5", ""},     {{}, "0.49", kRcc},       {{}, "32", ""},    {{}, "32.01", kRcc},
      {{}, "0", kRcc},     {{}, "6,5", ""},          {{"6"}, "20", ""}, {{"6"}, "20.01", kL},
      {{"6"}, "0.01", kL}, {{"6"}, "0.0100001", ""}, {{"6"}, "0", kL},  {{"6"}, "-1", kL},
  };
  ExpectFieldCases(rows, ImpedanceCompensationScreen);
}

TEST(ImpedanceCompensationScreen, RefusedInductanceIsWipedAndAskedAgain) {
  HeadlessConsole c;
  RunTyped(c, {"6", "0.01"});
  EXPECT_EQ(c.At(25, 10, 20), " 0.01 mH < L < 20 mH");
  ExpectBlinkingYellowOnRed(c, 25, {12});
  EXPECT_EQ(c.Trimmed(12), "    Autoinductance de la bobine du HP (mH) ?");
  // The first answer survives the refusal of the second.
  EXPECT_EQ(c.Trimmed(10), "    Résistance en continu de la bobine du HP (ohm) ? 6");
}

// The widest capacitor overflows its mask but is still a number.
TEST(ImpedanceCompensationScreen, LargestCapacitorInOverflowForm) {
  HeadlessConsole c;
  RunTyped(c, {"0.5", "20"});
  // R is 0.625 before rounding, so C = 20 mH / 0.390625 is 51200 µF on paper. The mask holds four
  // integer digits, so the value is printed in full after a % sign, including its small rounding
  // error; a change of precision or order in the calculation can alter these digits.
  EXPECT_EQ(c.Trimmed(16), "         Valeur de R :    0.63 ohm");
  EXPECT_EQ(c.Trimmed(18), "         Valeur de C : %51199.99870657921  µF");
}

TEST(ImpedanceCompensationScreen, FooterKeys) {
  // The last key string is split after \x1b because a hex escape absorbs every hex digit that
  // follows, and the 3 would become part of it.
  testing::ExpectFooterCases(ImpedanceCompensationScreen, {"6", "0.5"},
                             {
                                 {"1", console::Screen::kFilterMenu},
                                 {"2", console::Screen::kMainMenu},
                                 {"3", console::Screen::kQuit},
                                 {"a0 5\x1b"
                                  "3",
                                  console::Screen::kQuit},
                             });
}

}  // namespace
}  // namespace kaldorex::crossover
