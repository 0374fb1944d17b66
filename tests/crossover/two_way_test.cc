/*
 * Runs the two-way crossover formulas on fixed inputs and checks both the number each one stores
 * and the text a screen mask makes of it. The three-way formulas come in only as a contrast for
 * one rounded constant. The cases share no state, so they can run in any order.
 */
#include "crossover/two_way.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossover/three_way.h"
#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using testing::ExpectComponents;
using testing::Shown;

TEST(TwoWayFormulas, WorkedExampleEveryStoredValue) {
  const float f0 = 2500, Zb = 8, Zt = 6;
  const TwoWayFirstOrder b6 = TwoWayButterworth6(f0, Zb, Zt);
  const TwoWaySecondOrder b12 = TwoWayButterworth12(f0, Zb, Zt);
  const TwoWaySecondOrder lr12 = TwoWayLinkwitzRiley12(f0, Zb, Zt);
  const TwoWayThirdOrder b18 = TwoWayButterworth18(f0, Zb, Zt);
  // Each row holds a label, the value, the expected number, its tolerance, a mask and the masked
  // text. The number catches what the text hides: L12 must be 0.256 within 1e-7 although it shows
  // as 0.26.
  ExpectComponents({
      {"6dB L1", b6.L1, 0.5093, 5e-5, "##.##", " 0.51"},
      {"6dB C2", b6.C2, 10.610, 5e-4, "###.#", " 10.6"},
      {"12dB B L1", b12.L1, 0.72, 1e-7, "##.##", " 0.72"},
      {"12dB B C1", b12.C1, 5.627, 1e-6, "###.#", "  5.6"},
      {"12dB B C2", b12.C2, 7.5027, 5e-5, "###.#", "  7.5"},
      {"12dB B L2", b12.L2, 0.54, 1e-7, "##.##", " 0.54"},
      {"12dB LR L1", lr12.L1, 1.01859, 5e-6, "##.##", " 1.02"},
      {"12dB LR C1", lr12.C1, 3.97887, 5e-6, "###.#", "  4.0"},
      {"12dB LR C2", lr12.C2, 5.30516, 5e-6, "###.#", "  5.3"},
      {"12dB LR L2", lr12.L2, 0.76394, 5e-6, "##.##", " 0.76"},
      {"18dB L11", b18.L11, 0.7648, 5e-5, "##.##", " 0.76"},
      {"18dB L12", b18.L12, 0.256, 1e-7, "##.##", " 0.26"},
      {"18dB C21", b18.C21, 7.07353, 5e-6, "##.##", " 7.07"},
      {"18dB C22", b18.C22, 21.2207, 5e-5, "###.#", " 21.2"},
      {"18dB C1", b18.C1, 10.61035, 5e-6, "###.#", " 10.6"},
      {"18dB L2", b18.L2, 0.2856, 5e-5, "##.##", " 0.29"},
  });
}

// The 2-way screen keeps the rounded 12 dB/oct factor 225; the 3-way screen
// uses 225.07908, which shows in the second decimal.
TEST(TwoWayFormulas, RoundedButterworthFactorDiffersFromThreeWay) {
  // 225 * 8 / 100 is exactly 18, while 225.07908 * 8 / 100 = 18.006 rounds up to 18.01.
  EXPECT_EQ(Shown("##.##", TwoWayButterworth12(100, 8, 8).L1), "18.00");
  ThreeWayInputs in{100, 1000, 8, 8, 8, 8};
  EXPECT_EQ(Shown("##.##", ThreeWayButterworth12(in).L1), "18.01");
}

// At the ends of the ranges a value outgrows its mask and shows in the
// overflow form rather than being cut.
TEST(TwoWayFormulas, ExtremesOverflowTheirMasks) {
  const std::string L1 = Shown("##.##", TwoWayButterworth6(20, 50, 8).L1);
  EXPECT_EQ(L1.substr(0, 7), "%397.88") << L1;
  // The value is about 7878.957. Rounded to the mask's one decimal it would read 7879.0, so the
  // prefix 7878.9 pins that the overflow form keeps further digits.
  const std::string C2 = Shown("###.#", TwoWayButterworth6(20, 8, 1.01f).C2);
  EXPECT_EQ(C2.substr(0, 7), "%7878.9") << C2;
}

}  // namespace
}  // namespace kaldorex::crossover
