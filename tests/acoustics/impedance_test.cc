#include "acoustics/impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "acoustics/stored.h"

namespace kaldorex::acoustics {
namespace {

using Complex = std::complex<double>;

constexpr double kPi = std::numbers::pi;
constexpr double kNoLeaks = std::numeric_limits<double>::infinity();

// Re 6 ohms, Fr 30 Hz, Qes 0.40 and Qts 4/11, so that Qms is 4; Vas 60 L.
constexpr ImpedanceDriver kDriver{6, 0, 30, 0.40, 4.0 / 11, 0.060};

double Modulus(const ImpedanceDriver& d, const BoxLoad& box, double f) {
  return std::abs(DriverImpedance(d, box, f));
}

// A peak or a dip of |Z|, found on a fine grid and refined by golden
// section between the grid's neighbours.
struct Extremum {
  double f, z;
  bool peak;
};

std::vector<Extremum> Extrema(const ImpedanceDriver& d, const BoxLoad& box, double low,
                              double high) {
  const auto z = [&](double f) { return Modulus(d, box, f); };
  constexpr double kStep = 1.001;
  std::vector<Extremum> found;
  for (double f = low * kStep; f * kStep < high; f *= kStep) {
    const double before = z(f / kStep), here = z(f), after = z(f * kStep);
    const bool peak = here > before && here >= after;
    if (!peak && !(here < before && here <= after)) continue;
    const double sign = peak ? -1 : 1;  // minimise sign × |Z|
    double a = f / kStep, b = f * kStep;
    const double g = (std::sqrt(5.0) - 1) / 2;
    while (b - a > 1e-9 * f) {
      const double c = b - g * (b - a), e = a + g * (b - a);
      if (sign * z(c) < sign * z(e)) {
        b = e;
      } else {
        a = c;
      }
    }
    const double at = (a + b) / 2;
    found.push_back({at, z(at), peak});
  }
  return found;
}

TEST(Impedance, PeaksAndDipsOfTheThreeLoads) {
  const struct {
    const char* name;
    BoxLoad box;
    std::vector<Extremum> expected;  // to the decimals given
    double fTolerance, zTolerance;
  } cases[] = {
      {"free air", BoxLoad::FreeAir(), {{30.0, 66.0, true}}, 0.05, 0.05},
      {"closed 30 L", BoxLoad::Closed(0.030), {{51.96, 66.0, true}}, 0.005, 0.05},
      {"vented 60 L at 30 Hz",
       BoxLoad::Vented(0.060, 30),
       {{18.43, 44.51, true}, {30.0, 8.07, false}, {48.84, 44.51, true}},
       0.005,
       0.005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Extremum> found = Extrema(kDriver, c.box, 3, 3000);
    ASSERT_EQ(found.size(), c.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].peak, c.expected[i].peak) << i;
      EXPECT_NEAR(found[i].f, c.expected[i].f, c.fTolerance) << i;
      EXPECT_NEAR(found[i].z, c.expected[i].z, c.zTolerance) << i;
    }
  }
}

// Without leaks the vent's branch resonates at the tuning and shorts the
// motional part: only the coil is left.
TEST(Impedance, LosslessVentLeavesTheCoilAtItsTuning) {
  for (double Fb : {30.0, 22.5, 41.0}) {
    const BoxLoad box = BoxLoad::Vented(0.060, Fb, kNoLeaks);
    const Complex z = DriverImpedance(kDriver, box, Fb);
    EXPECT_NEAR(z.real(), kDriver.Re, 1e-9 * kDriver.Re) << Fb;
    EXPECT_NEAR(z.imag(), 0, 1e-9 * kDriver.Re) << Fb;
    const std::vector<Extremum> found = Extrema(kDriver, box, 3, 3000);
    ASSERT_EQ(found.size(), 3u) << Fb;
    EXPECT_NEAR(found[1].f, Fb, 1e-6 * Fb);
  }
}

TEST(Impedance, CoilInductanceRulesHighUp) {
  ImpedanceDriver d = kDriver;
  d.Le = MillihenriesAsHenries(0.5f);
  EXPECT_NEAR(Modulus(d, BoxLoad::FreeAir(), 1000), 6.58, 0.005);
  EXPECT_NEAR(Modulus(d, BoxLoad::FreeAir(), 10000), 31.94, 0.005);
}

// The same driver built from its mechanics and solved as a lumped circuit:
// a coil driving through Bl the cone's mass, suspension and losses, loaded
// through Sd by the box's air, with the vent's air mass and the leaks in
// parallel with it. Sd and ρc² cancel out; any values do.
Complex CircuitImpedance(const ImpedanceDriver& d, const BoxLoad& box, double f) {
  const double Sd = 0.0215, rhoC2 = 1.4e5;
  const double ws = 2 * kPi * d.Fr;
  const double Cms = d.Vas / (rhoC2 * Sd * Sd);
  const double Mms = 1 / (ws * ws * Cms);
  const double Qms = 1 / (1 / d.Qts - 1 / d.Qes);
  const double Rms = ws * Mms / Qms;
  const double Bl2 = ws * Mms * d.Re / d.Qes;
  const Complex jw(0, 2 * kPi * f);
  Complex boxImpedance = 0;  // acoustic, seen by the cone
  if (box.kind != BoxLoad::Kind::kFreeAir) {
    const double Cab = box.volume / rhoC2;
    Complex admittance = jw * Cab;
    if (box.kind == BoxLoad::Kind::kVented) {
      const double wb = 2 * kPi * box.Fb;
      const double Map = 1 / (wb * wb * Cab);
      const double Ral = box.QL / (wb * Cab);
      admittance += 1 / Ral + 1.0 / (jw * Map);
    }
    boxImpedance = 1.0 / admittance;
  }
  const Complex mechanical = Rms + jw * Mms + 1.0 / (jw * Cms) + Sd * Sd * boxImpedance;
  return d.Re + jw * d.Le + Bl2 / mechanical;
}

TEST(Impedance, AgreesWithTheLumpedCircuit) {
  const ImpedanceDriver drivers[] = {
      kDriver,
      {3.2, 0.0021, 41, 0.52, 0.37, 0.11},    // a woofer with its coil
      {5.6, 0.00005, 900, 1.4, 0.9, 0.0002},  // a tweeter's
  };
  const BoxLoad boxes[] = {
      BoxLoad::FreeAir(),
      BoxLoad::Closed(0.030),
      BoxLoad::Closed(0.0005),
      BoxLoad::Vented(0.060, 30),
      BoxLoad::Vented(0.040, 43, 20),
      BoxLoad::Vented(0.2, 18, kNoLeaks),
  };
  for (const ImpedanceDriver& d : drivers) {
    for (const BoxLoad& box : boxes) {
      for (double ratio : {0.01, 0.3, 0.62, 1.0, 1.7, 3.0, 40.0, 700.0}) {
        const double f = ratio * d.Fr;
        SCOPED_TRACE(::testing::Message() << "Fr " << d.Fr << " box " << static_cast<int>(box.kind)
                                          << " V " << box.volume << " f " << f);
        const Complex expected = CircuitImpedance(d, box, f);
        const Complex z = DriverImpedance(d, box, f);
        EXPECT_NEAR(std::abs(z - expected) / std::abs(expected), 0, 1e-9);
        // The motional part alone is what the coil leaves.
        const Complex coil(d.Re, 2 * kPi * f * d.Le);
        EXPECT_NEAR(std::abs(MotionalImpedance(d, box, f) - (expected - coil)), 0,
                    1e-9 * std::abs(expected));
      }
    }
  }
}

TEST(Impedance, MotionalCircuitOfTheCheckDriver) {
  const MotionalCircuit c = MotionalCircuitOf(kDriver);
  EXPECT_NEAR(c.Res, 60, 1e-9);
  // Les and Ces resonate at Fr.
  EXPECT_NEAR(1 / (2 * kPi * std::sqrt(c.Les * c.Ces)), kDriver.Fr, 1e-9);
}

}  // namespace
}  // namespace kaldorex::acoustics
