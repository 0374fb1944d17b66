#include "measure/driver_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "acoustics/stored.h"
#include "console/masks.h"

namespace kaldorex::measure {
namespace {

float NextAbove(float value) {
  return std::nextafter(value, std::numeric_limits<float>::max());
}

struct AllResults {
  ImpedancePeak peak;
  QualityFactors q;
  float Mms, Shp;
  Compliance compliance;
  float BL;
};

// The whole chain as the screen runs it, from typed units.
AllResults Measure(float Rcc, float Zmax, float F1, float F2, float madGrams, float Fr2,
                   float dhpCentimetres) {
  AllResults r;
  r.peak = ReadImpedancePeak(Rcc, Zmax);
  r.q = ComputeQualityFactors(r.peak.r0, F1, F2);
  r.Mms = MovingMass(acoustics::GramsToKilograms(madGrams), r.q.Fr, Fr2);
  r.Shp = MembraneArea(acoustics::CentimetresToMetres(dhpCentimetres));
  r.compliance = ComputeCompliance(r.Mms, r.Shp, r.q.Fr);
  r.BL = ForceFactor(r.q.Fr, r.Mms, Rcc, r.q.Qe);
  return r;
}

// A second driver measured the textbook way, in double precision and with
// the textbook's own forms: Qts as the parallel of Qms and Qes, the
// compliance Cms of the suspension, and Vas = rho c² Sd² Cms.
TEST(DriverParameters, AgreeWithTheTextbookAddedMassMethod) {
  const double Re = 5.6, Zres = 62, f1 = 24, f2 = 48, addedMass = 0.040, fsLoaded = 25,
               diameter = 0.175;
  const double pi = std::acos(-1.0), rho = 1.18, c = 345;

  const double r0 = Zres / Re;
  const double fs = std::sqrt(f1 * f2);
  const double Qms = fs * std::sqrt(r0) / (f2 - f1);
  const double Qes = Qms / (r0 - 1);
  const double Qts = Qms * Qes / (Qms + Qes);
  const double Mms = addedMass / (std::pow(fs / fsLoaded, 2) - 1);
  const double Sd = pi * diameter * diameter / 4;
  const double Cms = 1 / (std::pow(2 * pi * fs, 2) * Mms);
  const double Vas = rho * c * c * Sd * Sd * Cms;
  const double BL = std::sqrt(2 * pi * fs * Mms * Re / Qes);

  const AllResults r = Measure(5.6f, 62, 24, 48, 40, 25, 17.5f);
  const struct {
    const char* name;
    double got, want;
  } rows[] = {
      {"Zm", r.peak.Zm, std::sqrt(Re * Zres)},
      {"Fr", r.q.Fr, fs},
      {"Qm", r.q.Qm, Qms},
      {"Qe", r.q.Qe, Qes},
      {"Qts", r.q.Qts, Qts},
      {"Mms", r.Mms, Mms},
      {"Shp", r.Shp, Sd},
      {"Vas", r.compliance.Vas, Vas},
      {"BL", r.BL, BL},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(row.got / row.want, 1.0, 1e-5) << row.name << " = " << row.got;
  }
}

TEST(DriverParameters, ExampleDriverStoredValues) {
  const AllResults r = Measure(6, 40, 30, 53, 50, 30, 17);
  EXPECT_FLOAT_EQ(r.q.Fr, 39.874804f);  // shown as 40 Hz
  EXPECT_NEAR(r.q.Qm, 4.48, 0.005);
  EXPECT_NEAR(r.q.Qe, 0.79, 0.005);
  EXPECT_NEAR(r.q.Qts, 0.67, 0.005);
  EXPECT_NEAR(r.compliance.Vas * 1000, 17.7, 0.05);
  EXPECT_NEAR(r.BL, 11.14, 0.005);
}

// Zmax one float step above Rcc: the stored ratio is still above 1, so Qe
// and BL stay finite and positive.
TEST(DriverParameters, ClosestImpedancePairKeepsQeFinite) {
  for (float Rcc : {0.1f, 1.0f, 1.9999999f, 6.0f, 31.999998f}) {
    const float Zmax = NextAbove(Rcc);
    const ImpedancePeak peak = ReadImpedancePeak(Rcc, Zmax);
    EXPECT_GT(peak.r0, 1.0f) << "Rcc " << Rcc;
    const QualityFactors q = ComputeQualityFactors(peak.r0, 30, 53);
    EXPECT_TRUE(std::isfinite(q.Qe) && q.Qe > 0) << "Rcc " << Rcc << " Qe " << q.Qe;
    const float BL = ForceFactor(q.Fr, 0.01f, Rcc, q.Qe);
    EXPECT_TRUE(std::isfinite(BL) && BL > 0) << "Rcc " << Rcc << " BL " << BL;
  }
}

// F1 = 10 and F2 one step above it narrow Fr to exactly 10; two steps leave
// room for an Fr2 of 10.
TEST(DriverParameters, ResonanceOfTheNarrowestBandAtTenHertz) {
  EXPECT_EQ(ResonanceFrequency(10, NextAbove(10)), 10.0f);
  EXPECT_GT(ResonanceFrequency(10, NextAbove(NextAbove(10))), 10.0f);
}

// The corners of the accepted ranges give finite results everywhere.
TEST(DriverParameters, FiniteAtTheCornersOfTheAcceptedRanges) {
  const float Rccs[] = {0.1f, 32};
  const float Zmaxes[] = {100};
  const float bands[][2] = {{10, NextAbove(NextAbove(10))}, {10, 1000}, {999.99994f, 1000}};
  const float masses[] = {10, 100};
  const float diameters[] = {5, 50};
  for (float Rcc : Rccs)
    for (float Zmax : Zmaxes)
      for (const auto& band : bands)
        for (float mad : masses)
          for (float dhp : diameters) {
            const float Fr = ResonanceFrequency(band[0], band[1]);
            for (float Fr2 : {10.0f, std::nextafter(Fr, 0.0f)}) {
              const AllResults r = Measure(Rcc, Zmax, band[0], band[1], mad, Fr2, dhp);
              const float all[] = {
                  r.peak.r0,        r.peak.Zm, r.q.Fr, r.q.Qm,           r.q.Qe,
                  r.q.Qts,          r.Mms,     r.Shp,  r.compliance.Mas, r.compliance.Cas,
                  r.compliance.Vas, r.BL};
              for (float v : all) {
                EXPECT_TRUE(std::isfinite(v) && v > 0)
                    << "Rcc " << Rcc << " F1 " << band[0] << " F2 " << band[1] << " Mad " << mad
                    << " Fr2 " << Fr2 << " Dhp " << dhp << ": " << v;
              }
            }
          }
}

}  // namespace
}  // namespace kaldorex::measure

namespace kaldorex::measure {
namespace {

// Mms in double from the stored Fr and Fr2: the ratio must not be narrowed,
// which matters most when Fr2 lies just under Fr.
double MovingMassReference(float Mad, float Fr, float Fr2) {
  const long double ratio = static_cast<long double>(Fr) / Fr2;
  return static_cast<double>(Mad / (ratio * ratio - 1));
}

TEST(DriverParameters, MovingMassAtTheCornersAgreesWithADoubleReference) {
  const float bands[][2] = {{10, NextAbove(NextAbove(10))}, {10, 1000}, {999.99994f, 1000}};
  for (const auto& band : bands) {
    const float Fr = ResonanceFrequency(band[0], band[1]);
    for (float Fr2 : {10.0f, std::nextafter(Fr, 0.0f), Fr * 0.75f}) {
      if (!(Fr2 < Fr && Fr2 >= 10)) continue;
      for (float grams : {10.0f, 100.0f}) {
        const float Mad = acoustics::GramsToKilograms(grams);
        const double expected = MovingMassReference(Mad, Fr, Fr2);
        EXPECT_NEAR(MovingMass(Mad, Fr, Fr2), expected, expected * 1e-6)
            << "F1 " << band[0] << " F2 " << band[1] << " Fr2 " << Fr2 << " Mad " << grams;
      }
    }
  }
}

// F1 20, F2 25, Mad 14 g, Fr2 10: Mms is 0.0035000001 kg and shows 0.004; a
// ratio narrowed to 32 bits gives 0.0034999999 and would show 0.003.
TEST(DriverParameters, MovingMassOnARoundingEdgeOfItsMask) {
  const float Mms = MovingMass(acoustics::GramsToKilograms(14), ResonanceFrequency(20, 25), 10);
  EXPECT_GT(Mms, 0.0035);
  EXPECT_EQ(console::FormatUsing("#.###", {Mms}).front(),
            console::FormatUsing("#.###", {0.004}).front());
}

}  // namespace
}  // namespace kaldorex::measure
