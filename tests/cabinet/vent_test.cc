/*
 * Checks the vent formulas without a screen, in three ways. Worked examples are formatted through
 * the display mask and compared as text, so they pin what a user reads. The sections are put back
 * into the length relation across a grid of inputs, and the computed lengths are fed to the other
 * three calculations, which must return the starting values.
 */
#include "cabinet/vent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using testing::Shown;

TEST(Vent, LengthExamples) {
  const struct {
    float S, f, V;
    const char *L, *L1, *L2;
  } rows[] = {
      {50, 40, 50, " 18.6", " 12.8", " 12.2"},
      {10, 200, 100, "  0.1", " -2.5", " -2.8"},
      {100, 20, 40, "186.4", "178.2", "177.3"},
      // The section found for L = 15 below, fed back in.
      {56.9f, 40, 50, " 21.2", " 15.0", " 14.4"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.S << " " << row.f << " " << row.V);
    const VentLengths lengths = ComputeVentLengths(row.S, row.f, row.V);
    // The comparison is on rounded text: the second row's L is about 0.07 and reads 0.1.
    EXPECT_EQ(Shown("###.#", lengths.L), row.L);
    EXPECT_EQ(Shown("###.#", lengths.L1), row.L1);
    EXPECT_EQ(Shown("###.#", lengths.L2), row.L2);
  }
}

TEST(Vent, SectionExamples) {
  const struct {
    float L, f, V;
    const char *S0, *D0, *S1, *D1;
  } rows[] = {
      {15, 40, 50, " 40.2", "  7.2", " 56.9", "  8.5"},
      {50, 20, 500, "335.2", " 20.7", "453.0", " 24.0"},
      {50, 100, 500, "%8380.82421875 ", "103.3", "%33806.33984375 ", "207.5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.L << " " << row.f << " " << row.V);
    const VentSections sections = ComputeVentSections(row.L, row.f, row.V);
    EXPECT_EQ(Shown("###.#", sections.S0), row.S0);
    EXPECT_EQ(Shown("###.#", sections.D0), row.D0);
    EXPECT_EQ(Shown("###.#", sections.S1), row.S1);
    EXPECT_EQ(Shown("###.#", sections.D1), row.D1);
  }
}

// S1 solves the one-side length relation it was derived from, and a round
// vent of diameter D has the section π·D²/4.
TEST(Vent, SectionSolvesTheOneSideLength) {
  // Each list holds the smallest and largest value the screen accepts and one between, so the grid
  // reaches every corner of the input range.
  for (float L : {1.0f, 15.0f, 50.0f}) {
    for (float f : {10.0f, 40.0f, 1000.0f}) {
      for (float V : {1.0f, 50.0f, 500.0f}) {
        const VentSections s = ComputeVentSections(L, f, V);
        // The casts make the products run in double, which keeps the check's own rounding far
        // below the float error being measured.
        const double helmholtz = kHelmholtzFactor * static_cast<double>(s.S1) / (double{f} * f * V);
        const double length = helmholtz - kEndCorrectionOneSide * std::sqrt(double{s.S1});
        // The difference of two large terms: its error is theirs, a float's.
        EXPECT_NEAR(length, L, helmholtz * 1e-6) << L << " " << f << " " << V;
        EXPECT_NEAR(std::acos(-1.0) * s.D1 * s.D1 / 4, s.S1, s.S1 * 1e-6);
        // The end correction is subtracted from the length, so a baffled vent needs a larger
        // section to reach the same L.
        EXPECT_GT(s.S1, s.S0);
      }
    }
  }
}

TEST(Vent, FrequencyAndVolumeExamples) {
  // The arguments are L, S, V here and L, S, f for the volumes. All are plain floats, so the
  // compiler would not notice a swap.
  const VentFrequencies f = ComputeVentFrequencies(15, 50, 50);
  EXPECT_EQ(Shown("#### Hz", f.f0), "  45 Hz");
  EXPECT_EQ(Shown("#### Hz", f.f1), "  38 Hz");

  const VentVolumes v = ComputeVentVolumes(15, 50, 40);
  EXPECT_EQ(Shown("####.# L", v.V0), "  62.1 L");
  EXPECT_EQ(Shown("####.# L", v.V1), "  44.7 L");
}

// The four calculations describe one resonator: what one computes, the
// others give back.
TEST(Vent, CalculationsAgree) {
  const float S = 50, f = 40, V = 50;
  const VentLengths lengths = ComputeVentLengths(S, f, V);
  // L pairs with f0, V0 and S0, and L1 with f1, V1 and S1. Crossing them would apply the end
  // correction on one side only, and the starting values would not come back.
  EXPECT_NEAR(ComputeVentFrequencies(lengths.L, S, V).f0, f, 1e-3);
  EXPECT_NEAR(ComputeVentFrequencies(lengths.L1, S, V).f1, f, 1e-3);
  EXPECT_NEAR(ComputeVentVolumes(lengths.L, S, f).V0, V, 1e-3);
  EXPECT_NEAR(ComputeVentVolumes(lengths.L1, S, f).V1, V, 1e-3);
  EXPECT_NEAR(ComputeVentSections(lengths.L, f, V).S0, S, 1e-3);
  EXPECT_NEAR(ComputeVentSections(lengths.L1, f, V).S1, S, 1e-2);
}

}  // namespace
}  // namespace kaldorex::cabinet
