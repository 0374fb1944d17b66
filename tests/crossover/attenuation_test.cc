/*
 * Checks the attenuation arithmetic without a screen, both as raw values and as text formatted
 * through print masks. AttenuatesAtAll tells whether A is far enough from 0 dB to give a nonzero
 * k; ComputeAttenuation then derives the series resistor and the Rs/Rd pair from k. The order
 * matters because Rd is Zhp divided by k, so the sweep asks AttenuatesAtAll before computing.
 */
#include "crossover/attenuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using testing::Shown;

// Each mask leaves seven characters for the number, two of them decimals, so 7.9621 is shown as
// 7.96 behind three spaces.
constexpr const char* kRMask = "Résistance à mettre en série avec le HP :   R= ####.## Ohms";
constexpr const char* kZtotMask = "   le calcul du filtrage est alors égale à ####.## Ohms";
constexpr const char* kRsMask = "Rs en série sur  (HP//Rd)    Rs= ####.## Ohms";
constexpr const char* kRdMask = "Rd en dérivation sur le HP   Rd= ####.## Ohms";

TEST(Attenuation, WorkedExamplesAsShown) {
  const struct {
    float A, Zhp;
    const char *R, *Ztot, *Rs, *Rd;
  } rows[] = {
      {-6, 8, "Résistance à mettre en série avec le HP :   R=    7.96 Ohms",
       "   le calcul du filtrage est alors égale à   15.96 Ohms",
       "Rs en série sur  (HP//Rd)    Rs=    3.99 Ohms",
       "Rd en dérivation sur le HP   Rd=    8.04 Ohms"},
      {-19.99f, 32, "Résistance à mettre en série avec le HP :   R=  287.63 Ohms",
       "   le calcul du filtrage est alors égale à  319.63 Ohms",
       "Rs en série sur  (HP//Rd)    Rs=   28.80 Ohms",
       "Rd en dérivation sur le HP   Rd=    3.56 Ohms"},
  };
  for (const auto& row : rows) {
    // The leading :: reaches GoogleTest; a plain testing here finds the project's own helper
    // namespace.
    SCOPED_TRACE(::testing::Message() << "A " << row.A << " Zhp " << row.Zhp);
    const AttenuationNetworks n = ComputeAttenuation(row.A, row.Zhp);
    EXPECT_EQ(Shown(kRMask, n.R), row.R);
    EXPECT_EQ(Shown(kZtotMask, n.Ztot), row.Ztot);
    EXPECT_EQ(Shown(kRsMask, n.Rs), row.Rs);
    EXPECT_EQ(Shown(kRdMask, n.Rd), row.Rd);
  }
}

TEST(Attenuation, StoredValuesOfTheSixDecibelExample) {
  const AttenuationNetworks n = ComputeAttenuation(-6, 8);
  // Tolerances are half a unit of the last digit quoted. With k = 0.99526, Rs = 8 x k / (k + 1) =
  // 3.9905 and Rd = 8 / k = 8.0381; 8 in parallel with Rd is 4.0095, which brings the sum back to
  // 8.
  EXPECT_NEAR(n.k, 0.99526, 0.000005);
  EXPECT_NEAR(n.R, 7.9621, 0.00005);
  EXPECT_NEAR(n.Ztot, 15.9621, 0.00005);
  EXPECT_NEAR(n.Rs, 3.9905, 0.00005);
  EXPECT_NEAR(n.Rd, 8.0381, 0.00005);
  // The pair keeps the driver's impedance: Rs + (Zhp // Rd) = Zhp.
  EXPECT_NEAR(n.Rs + (8.0 * n.Rd) / (8.0 + n.Rd), 8.0, 1e-5);
}

TEST(Attenuation, NoAttenuationLeftOnlyVanishinglyCloseToZero) {
  EXPECT_FALSE(AttenuatesAtAll(0));
  EXPECT_FALSE(AttenuatesAtAll(-1e-45f));  // the smallest negative float
  EXPECT_FALSE(AttenuatesAtAll(-1e-17f));
  EXPECT_TRUE(AttenuatesAtAll(-1e-14f));
  EXPECT_TRUE(AttenuatesAtAll(-0.1f));
  EXPECT_TRUE(AttenuatesAtAll(-19.99f));
}

// Towards 0 dB, down to the last A that still attenuates, and at the
// bottom of the range: every result is finite, Rs and Rd positive.
TEST(Attenuation, FiniteResultsWheneverSomethingIsAttenuated) {
  int checked = 0;
  // Climbs 1 dB at a time to about -1, then divides by 4 so that it closes in on zero without
  // reaching it before the break.
  for (float A = -19.999998f; A < 0; A = A < -1 ? A + 1 : A / 4) {
    if (!AttenuatesAtAll(A)) break;
    for (float Zhp : {0.5f, 8.0f, 32.0f}) {
      const AttenuationNetworks n = ComputeAttenuation(A, Zhp);
      const std::string rd = Shown(kRdMask, n.Rd);
      EXPECT_TRUE(std::isfinite(n.k) && std::isfinite(n.R) && std::isfinite(n.Ztot) && n.Rs > 0 &&
                  std::isfinite(n.Rd) && n.Rd > 0)
          << "A " << A << " Zhp " << Zhp << ": " << rd;
      EXPECT_EQ(rd.find("inf"), std::string::npos) << rd;
      EXPECT_EQ(rd.find("nan"), std::string::npos) << rd;
      ++checked;
    }
  }
  // The 1 dB steps give 20 values of A, hence 60 checks with three impedances; more than 60 means
  // the divisions by 4 were reached too.
  EXPECT_GT(checked, 60);  // the loop reached the tiny attenuations
}

}  // namespace
}  // namespace kaldorex::crossover
