/*
 * Checks the arithmetic behind a box's cut list without running the screen. Diameter, volume, wood
 * thickness and margin give a range of heights and depths; a usable range then supplies the width
 * and the bounds for a chosen height, from which the panels are computed. Some results are
 * compared as displayed text and others as stored floats, because the one-decimal display hides
 * differences that decide whether a height is accepted.
 */
#include "cabinet/cut_sizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using testing::Shown;

std::string RangeLine(const CutSizeRange& r) {
  return Shown("Hauteur extérieure possible      minimale : ###.# cm   maximale : ###.# cm",
               {r.Hmin, r.Hmax});
}

std::string DepthLine(const CutSizeRange& r) {
  // P2 comes first because the greater depth belongs to the lowest height, Hmin, which RangeLine
  // prints first.
  return Shown("Profondeur intérieure correspondante        ###.# cm              ###.# cm",
               {r.P2, r.P1});
}

TEST(CutSizes, WorkedExampleRange) {
  // The width is 20 + 2 · 2 = 24. At depth 30.8 the inside height is 40000 / (24 · 30.8) = 54.11,
  // and two boards of 2.2 bring it to 58.51, the stored minimum.
  const CutSizeRange r = ComputeCutSizeRange(20, 40, 2.2f, 2);
  EXPECT_EQ(r.W, 24);
  EXPECT_EQ(r.P1, 26);
  EXPECT_FLOAT_EQ(r.P2, 30.8f);
  EXPECT_FALSE(VolumeTooSmall(r));
  EXPECT_EQ(RangeLine(r),
            "Hauteur extérieure possible      minimale :  58.5 cm   maximale :  68.5 cm");
  EXPECT_EQ(DepthLine(r),
            "Profondeur intérieure correspondante         30.8 cm               26.0 cm");
  // The stored minimum lies above its one-decimal display.
  EXPECT_GT(r.Hmin, 58.5f);
  EXPECT_LT(r.Hmin, 58.52f);
}

TEST(CutSizes, WorkedExampleCutList) {
  const CutSizeRange r = ComputeCutSizeRange(20, 40, 2.2f, 2);
  const CutList list = ComputeCutList(60, 2.2f, r.W, 40);
  EXPECT_EQ(Shown("Face avant et face arrière         ###.# X ###.#", {60, list.Wext}),
            "Face avant et face arrière          60.0 X  28.4");
  EXPECT_EQ(Shown("Face supérieure et face inférieure ###.# X ###.#", {r.W, list.Pint}),
            "Face supérieure et face inférieure  24.0 X  30.0");
  EXPECT_EQ(Shown("Faces latérales                    ###.# X ###.#", {60, list.Pint}),
            "Faces latérales                     60.0 X  30.0");
  // The panels enclose the volume asked for.
  EXPECT_NEAR(static_cast<double>(r.W) * list.Pint * list.Hint, 40000, 0.05);
}

TEST(CutSizes, VolumeTooSmallSuggestsAMinimum) {
  const struct {
    float D, Vint, e, d;
    const char* shown;
  } rows[] = {
      {20, 10, 2.2f, 2, "un volume supérieur ou égal à  20 L"},
      // W = 100: four digits, in the overflow form.
      {50, 20, 2.2f, 25, "un volume supérieur ou égal à %1401  L"},
  };
  for (const auto& row : rows) {
    const CutSizeRange r = ComputeCutSizeRange(row.D, row.Vint, row.e, row.d);
    EXPECT_TRUE(VolumeTooSmall(r)) << row.shown;
    EXPECT_EQ(Shown("un volume supérieur ou égal à ### L", {MinimumVolume(r.W)}), row.shown);
  }
}

// The branch turns exactly where the shallow depth meets the interior height.
TEST(CutSizes, TooSmallOnlyWhenDeeperThanHigh) {
  // W = 24, P1 = 26: H1 = P1 for Vint = 24·26·26/1000 = 16.224 L.
  EXPECT_TRUE(VolumeTooSmall(ComputeCutSizeRange(20, 16.2f, 2.2f, 2)));
  // 16.25 L gives an inside height of 16250 / (24 · 26) = 26.04, just above the depth of 26, while
  // 16.2 L gives 25.96.
  EXPECT_FALSE(VolumeTooSmall(ComputeCutSizeRange(20, 16.25f, 2.2f, 2)));
  EXPECT_FALSE(VolumeTooSmall(ComputeCutSizeRange(20, 40, 2.2f, 2)));
}

TEST(CutSizes, ChosenHeightAgainstTheStoredRange) {
  const CutSizeRange r = ComputeCutSizeRange(20, 40, 2.2f, 2);
  // lowest() is the most negative float, where min() would be a tiny positive one. nextafter moves
  // a bound by a single float step, so the rows show that both bounds are inclusive to the last
  // bit.
  const float lowest = std::numeric_limits<float>::lowest();
  const float highest = std::numeric_limits<float>::max();
  const struct {
    float H;
    bool accepted;
  } rows[] = {
      {58.5f, false},  // the display, below the stored minimum
      {58.6f, true},
      {r.Hmin, true},
      {std::nextafter(r.Hmin, lowest), false},
      {r.Hmax, true},
      {std::nextafter(r.Hmax, highest), false},
      {68.5f, true},
      {68.6f, false},
      {0, false},
      {std::numeric_limits<float>::infinity(), false},
      {std::numeric_limits<float>::quiet_NaN(), false},
  };
  // NaN compares false with everything, so it is refused only if the check asks whether the height
  // lies inside the bounds, not whether it lies outside.
  for (const auto& row : rows) {
    EXPECT_EQ(HeightInRange(row.H, r), row.accepted) << row.H;
  }
}

// Across the accepted fields, every usable range gives positive, finite
// panels at both ends of the range.
TEST(CutSizes, EveryAcceptedRangeGivesPositivePanels) {
  for (float D : {5.0f, 20.0f, 50.0f}) {
    // The volumes are the smallest the field accepts, then half the largest and the largest for
    // this diameter. The margins below likewise run from 0.5 to half the diameter.
    for (float Vint : {2.0f, D * 2.5f, D * 5}) {
      for (float e : {1.5f, 5.0f}) {
        for (float d : {0.5f, D / 4, D / 2}) {
          const CutSizeRange r = ComputeCutSizeRange(D, Vint, e, d);
          if (VolumeTooSmall(r)) continue;
          ASSERT_LT(r.Hmin, r.Hmax);
          for (float H : {r.Hmin, r.Hmax}) {
            const CutList list = ComputeCutList(H, e, r.W, Vint);
            EXPECT_TRUE(list.Hint > 0 && std::isfinite(list.Pint) && list.Pint > 0)
                << D << " " << Vint << " " << e << " " << d << " H " << H;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kaldorex::cabinet
