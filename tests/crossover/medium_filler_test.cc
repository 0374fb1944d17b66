#include "crossover/medium_filler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/masks.h"

namespace kaldorex::crossover {
namespace {

constexpr const char* kResultMask = "Mettre en série sur le médium C=###.# µF  et L=##.## mH";

std::string ResultText(const MediumFillerParts& parts) {
  std::string text;
  for (const std::string& piece : console::FormatUsing(kResultMask, {parts.C, parts.L})) {
    text += piece;
  }
  return text;
}

float NextAbove(float value) {
  return std::nextafter(value, std::numeric_limits<float>::max());
}

TEST(MediumFiller, WorkedExamples) {
  const struct {
    float Finf, Fsup, Z1, Z2;
    double C, L;  // µF, mH
    const char* shown;
  } rows[] = {
      {1000, 2000, 8, 8, 9.947, 1.2732, "Mettre en série sur le médium C=  9.9 µF  et L= 1.27 mH"},
      {300, 3000, 8, 10, 58.357, 0.5787, "Mettre en série sur le médium C= 58.4 µF  et L= 0.58 mH"},
  };
  for (const auto& row : rows) {
    const MediumFillerParts parts = ComputeMediumFiller(row.Finf, row.Fsup, row.Z1, row.Z2);
    SCOPED_TRACE(::testing::Message()
                 << row.Finf << "/" << row.Fsup << "/" << row.Z1 << "/" << row.Z2);
    EXPECT_NEAR(parts.C, row.C, 0.0005);
    EXPECT_NEAR(parts.L, row.L, 0.00005);
    EXPECT_EQ(ResultText(parts), row.shown);
  }
}

// With equal impedances the series circuit resonates at the geometric mean
// of the two cut-off frequencies.
TEST(MediumFiller, EqualImpedancesResonateAtTheGeometricMean) {
  const MediumFillerParts parts = ComputeMediumFiller(1000, 2000, 8, 8);
  const double henries = parts.L / 1000.0, farads = parts.C / 1e6;
  const double resonance = 1 / (2 * std::acos(-1.0) * std::sqrt(henries * farads));
  EXPECT_NEAR(resonance, std::sqrt(1000.0 * 2000.0), 0.01);
}

TEST(MediumFiller, BandClosedWhenTheStoredAngularFrequenciesAreEqual) {
  EXPECT_EQ(AngularFrequency(1511), AngularFrequency(1511.0001f));
  EXPECT_FALSE(FillerBandIsOpen(1511, 1511.0001f));
  EXPECT_FALSE(FillerBandIsOpen(1511, 1511));
  EXPECT_TRUE(FillerBandIsOpen(1511, 1511.001f));
  EXPECT_TRUE(FillerBandIsOpen(1000, 2000));
}

// From the closest open bands to the widest, over the whole accepted
// ranges: C and L are finite and positive, and their text is a number.
TEST(MediumFiller, EveryOpenBandGivesFiniteParts) {
  std::vector<float> lows = {20, 20.000002f, 1511, 4096, 19999.998f};
  for (float Finf : lows) {
    // The first few float steps above Finf, then the top of the range.
    std::vector<float> highs;
    for (float Fsup = NextAbove(Finf); highs.size() < 8; Fsup = NextAbove(Fsup)) {
      highs.push_back(Fsup);
    }
    highs.push_back(20000);
    for (float Fsup : highs) {
      if (!FillerBandIsOpen(Finf, Fsup)) continue;
      for (float Z1 : {1.0f, 50.0f}) {
        for (float Z2 : {1.0f, 50.0f}) {
          const MediumFillerParts parts = ComputeMediumFiller(Finf, Fsup, Z1, Z2);
          const std::string text = ResultText(parts);
          EXPECT_TRUE(std::isfinite(parts.C) && parts.C > 0 && std::isfinite(parts.L) &&
                      parts.L > 0)
              << Finf << " " << Fsup << " " << Z1 << " " << Z2 << ": " << text;
          EXPECT_EQ(text.find("inf"), std::string::npos) << text;
          EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        }
      }
    }
  }
}

// Every accepted Finf leaves Fsup = 20000 open, so the user can always go on.
TEST(MediumFiller, TopOfTheRangeAlwaysLeavesAnFsup) {
  for (float Finf = 19000; Finf < 20000; Finf = NextAbove(Finf)) {
    ASSERT_TRUE(FillerBandIsOpen(Finf, 20000)) << "Finf " << Finf;
  }
}

}  // namespace
}  // namespace kaldorex::crossover
