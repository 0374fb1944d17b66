/*
 * Plays typed answers into the loudspeaker attenuation screen and compares the resulting 25-row
 * text page, its colours and the screen chosen from the footer. An attenuation A in dB is asked
 * first, then an impedance Zhp; a refused answer puts a message on row 25 and the same question
 * takes the next scripted line. Once both are accepted, the results and the footer appear and the
 * screen waits for a key. The arithmetic has its own tests, so here the numbers mainly prove that
 * the right value lands in the right row.
 */
#include "crossover/attenuation_screen.h"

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
  testing::RunTyped(c, lines, AttenuationScreen);
}

TEST(AttenuationScreen, WorkedExampleScreen) {
  HeadlessConsole c;
  RunTyped(c, {"-6", "8"});

  // One entry for each screen row, so entry 0 is row 1 and blank rows must stay in the list to
  // keep the rest aligned. For -6 dB and 8 ohms, k = 10^(6/20) - 1 = 0.99526, giving 8 x k = 7.96
  // in series and 8 / k = 8.04 in parallel.
  const std::vector<std::string> expected = {
      std::string(16, ' ') + "***** ATTENUATION D'UN HAUT-PARLEUR *****",
      "",
      std::string(9, ' ') + "      Atténuation désirée en dB (-20<A<0) ? -6",
      std::string(9, ' ') + "Impédance du HP à la fréquence considérée ? 8",
      "",
      "PREMIERE POSSIBILITE : atténuation par mise en série d'une résistance.",
      "Résistance à mettre en série avec le HP :   R=    7.96 Ohms",
      "",
      "   L'Impédance globale du montage à prendre en compte pour",
      "   le calcul du filtrage est alors égale à   15.96 Ohms",
      "",
      "",
      "DEUXIEME POSSIBILITE : atténuation à impédance constante.",
      " L'atténuation à impédance constante se compose d'une résistance Rs",
      "   en série sur un groupement formé de la mise en dérivation du HP",
      "   avec une résistance Rd.",
      "Rs en série sur  (HP//Rd)    Rs=    3.99 Ohms",
      "Rd en dérivation sur le HP   Rd=    8.04 Ohms",
      "",
      "   L'impédance globale du montage à prendre en compte pour",
      "   le calcul du filtrage demeure dans ce cas égale à    8.0 Ohms",
      "",
      "",
      "   ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------",
      "",
  };
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(c.Trimmed(row), expected[row - 1]) << "row " << row;
  }
  EXPECT_EQ(c.screen.Cell(1, 17).color.foreground, kCyan);
  for (int row = 3; row <= 21; ++row) {
    EXPECT_EQ(c.screen.Cell(row, 1).color.foreground, kLightGrey) << "row " << row;
  }
  EXPECT_EQ(c.screen.Cell(24, 4).color.foreground, kGreen);
}

TEST(AttenuationScreen, LargestSeriesResistorExample) {
  HeadlessConsole c;
  // Just inside the -20 dB limit with the highest impedance accepted: k is about 8.988, so R = 32
  // x 8.988 = 287.63 and the total is 32 more, 319.63.
  RunTyped(c, {"-19.99", "32"});
  EXPECT_EQ(c.Trimmed(7), "Résistance à mettre en série avec le HP :   R=  287.63 Ohms");
  EXPECT_EQ(c.Trimmed(10), "   le calcul du filtrage est alors égale à  319.63 Ohms");
  EXPECT_EQ(c.Trimmed(17), "Rs en série sur  (HP//Rd)    Rs=   28.80 Ohms");
  EXPECT_EQ(c.Trimmed(18), "Rd en dérivation sur le HP   Rd=    3.56 Ohms");
  EXPECT_EQ(c.Trimmed(21), "   le calcul du filtrage demeure dans ce cas égale à   32.0 Ohms");
}

TEST(AttenuationScreen, FieldBounds) {
  const std::string kA = " -20dB < A < 0 dB ", kZhp = " 0.5 Ohm < Zhp < 32 Ohms ";
  // Each row holds the answers given beforehand, the answer under test and the message expected on
  // refusal; an empty message means the answer is accepted. Both ends of the A range are refused,
  // as is an empty answer, while 0.5 and 32 are accepted for Zhp. The Zhp rows need "-6" first to
  // get past the attenuation question.
  const std::vector<FieldCase> rows = {
      {{}, "0", kA},
      {{}, "-20", kA},
      {{}, "-25", kA},
      {{}, "3", kA},
      {{}, "", kA},
      {{}, "-19.9", ""},
      {{}, "-0.1", ""},
      // So close to 0 dB that 10^(A/20) is exactly 1: refused like 0.
      {{}, "-1e-17", kA},
      {{}, "-1e-40", kA},
      {{}, "-1e-14", ""},
      {{"-6"}, "0.5", ""},
      {{"-6"}, "32", ""},
      {{"-6"}, "0.4", kZhp},
      {{"-6"}, "0", kZhp},
      {{"-6"}, "32.01", kZhp},
  };
  ExpectFieldCases(rows, AttenuationScreen);
}

TEST(AttenuationScreen, RefusedAttenuationIsWipedAndAskedAgain) {
  HeadlessConsole c;
  RunTyped(c, {"-1e-20"});
  EXPECT_EQ(c.At(25, 10, 18), " -20dB < A < 0 dB ");
  ExpectBlinkingYellowOnRed(c, 25, {15});
  // The question is back without the typed text, and the blank row below shows that the impedance
  // has not been asked for yet.
  EXPECT_EQ(c.Trimmed(3), std::string(9, ' ') + "      Atténuation désirée en dB (-20<A<0) ?");
  EXPECT_EQ(c.Trimmed(4), "");
}

// The weakest attenuation accepted gives a huge Rd: shown in the overflow
// form, never as an infinity.
TEST(AttenuationScreen, TinyAttenuationShowsNumbersOnly) {
  HeadlessConsole c;
  // The first line is refused, so the second answers the same question and 0.5 goes to the
  // impedance.
  RunTyped(c, {"-1e-17", "-1e-14", "0.5"});
  for (int row = 1; row <= 25; ++row) {
    const std::string text = c.Row(row);
    EXPECT_EQ(text.find("inf"), std::string::npos) << row << ": " << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << row << ": " << text;
  }
  EXPECT_EQ(c.Trimmed(17), "Rs en série sur  (HP//Rd)    Rs=    0.00 Ohms");
  // Near 1 a double moves in steps of 2^-52, and k comes to 5 of them, about 1.11e-15. Then 0.5 /
  // k is about 4.5e14, far beyond the four integer places of the mask, so the number is printed in
  // full after a % sign.
  EXPECT_EQ(c.Trimmed(18), "Rd en dérivation sur le HP   Rd= %450359969447936  Ohms");
}

TEST(AttenuationScreen, FooterKeys) {
  // The last case queues keys the footer ignores before the 2, which must still be obeyed.
  testing::ExpectFooterCases(AttenuationScreen, {"-6", "8"},
                             {
                                 {"1", console::Screen::kFilterMenu},
                                 {"2", console::Screen::kMainMenu},
                                 {"3", console::Screen::kQuit},
                                 {"0789q 2", console::Screen::kMainMenu},
                             });
}

}  // namespace
}  // namespace kaldorex::crossover
