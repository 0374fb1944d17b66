/*
 * Checks the three-way component formulas on one worked example and the rules that f1 and f2 obey
 * before they reach those formulas. Coils are in mH and capacitors in µF, each compared as a
 * number and as the masked text shown to the user.
 */
#include "crossover/three_way.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using testing::ExpectComponents;

// The order is f1, f2, boomer and medium impedances at f1, then medium and tweeter impedances at
// f2.
const ThreeWayInputs kExample{500, 5000, 8, 6, 7, 6};

TEST(ThreeWayFormulas, WorkedExampleFirstOrder) {
  // L1 is 8 / (2π × 500) = 2.546 mH and C3 is 1 / (2π × 5000 × 6) = 5.305 µF. Each tolerance is
  // half a unit of the last digit given.
  const ThreeWayFirstOrder r = ThreeWayButterworth6(kExample);
  ExpectComponents({
      {"L1", r.L1, 2.54648, 5e-6, "##.##", " 2.55"},
      {"L2", r.L2, 0.222817, 5e-7, "##.##", " 0.22"},
      {"C2", r.C2, 53.0516, 5e-5, "###.#", " 53.1"},
      {"C3", r.C3, 5.30516, 5e-6, "###.#", "  5.3"},
  });
}

TEST(ThreeWayFormulas, WorkedExampleButterworth) {
  const ThreeWaySecondOrder r = ThreeWayButterworth12(kExample);
  ExpectComponents({
      {"L1", r.L1, 3.60127, 5e-6, "##.##", " 3.60"},
      {"C1", r.C1, 28.1349, 5e-5, "###.#", " 28.1"},
      {"C2", r.C2, 37.5132, 5e-5, "###.#", " 37.5"},
      {"L2", r.L2, 2.70095, 5e-6, "##.##", " 2.70"},
      {"L3", r.L3, 0.315111, 5e-7, "##.##", " 0.32"},
      {"C3", r.C3, 3.21542, 5e-6, "###.#", "  3.2"},
      {"C4", r.C4, 3.75132, 5e-6, "###.#", "  3.8"},
      {"L4", r.L4, 0.270095, 5e-7, "##.##", " 0.27"},
  });
}

TEST(ThreeWayFormulas, WorkedExampleLinkwitzRiley) {
  // Here the first-order L1 is doubled, 2.546 to 5.093 mH, where Butterworth multiplies it by √2
  // to get 3.601.
  const ThreeWaySecondOrder r = ThreeWayLinkwitzRiley12(kExample);
  ExpectComponents({
      {"L1", r.L1, 5.09296, 5e-6, "##.##", " 5.09"},
      {"C1", r.C1, 19.8944, 5e-5, "###.#", " 19.9"},
      {"C2", r.C2, 26.5258, 5e-5, "###.#", " 26.5"},
      {"L2", r.L2, 3.81972, 5e-6, "##.##", " 3.82"},
      {"L3", r.L3, 0.445634, 5e-7, "##.##", " 0.45"},
      {"C3", r.C3, 2.27364, 5e-6, "###.#", "  2.3"},
      {"C4", r.C4, 2.65258, 5e-6, "###.#", "  2.7"},
      {"L4", r.L4, 0.381972, 5e-7, "##.##", " 0.38"},
  });
}

TEST(ThreeWayFormulas, WholeHertzDropsTheFraction) {
  const struct {
    float typed;
    float whole;
  } rows[] = {{500.7f, 500}, {2500.9f, 2500}, {1100.01f, 1100},
              {20, 20},      {20000, 20000},  {18181.9f, 18181}};
  for (const auto& row : rows) EXPECT_EQ(WholeHertz(row.typed), row.whole) << row.typed;
}

// f2 must be strictly above 1.1 × f1: the equality never passes, however
// the product rounds.
TEST(ThreeWayFormulas, F2MarginIsStrictAndExact) {
  // 1.1 has no exact binary form, so a product such as 1.1 × 110 may round to either side of 121;
  // the rows where f2 is exactly 1.1 × f1 guard against that.
  const struct {
    float f1;
    float f2;
    bool passes;
  } rows[] = {
      {1000, 1100, false},   {1000, 1100.01f, true},  {1000, 1099, false},   {20, 22, false},
      {20, 22.0001f, true},  {1005, 1105.5f, false},  {1005, 1105.6f, true}, {18181, 20000, true},
      {18182, 20000, false}, {18181, 19999.2f, true}, {110, 121, false},     {130, 143, false},
      {1010, 1111, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(F2AboveF1Margin(row.f1, row.f2), row.passes) << row.f1 << " / " << row.f2;
  }
}

TEST(ThreeWayFormulas, NoF2CanFollowFromF1Of18182) {
  const struct {
    float f1;
    bool room;
  } rows[] = {{20, true}, {18181, true}, {18182, false}, {19000, false}, {20000, false}};
  // 1.1 × 18181 = 19999.1 leaves room under the 20000 Hz limit, while 1.1 × 18182 = 20000.2 does
  // not.
  for (const auto& row : rows) EXPECT_EQ(F2CanFollow(row.f1), row.room) << row.f1;
}

}  // namespace
}  // namespace kaldorex::crossover
