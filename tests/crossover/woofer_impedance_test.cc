#include "crossover/woofer_impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

#include "design/design.h"

namespace kaldorex::crossover {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

// Re 6 ohm, Fr 30 Hz, Qes 0.40, Qts 4/11 (Qms 4), Vas 60 L: a single peak
// of Re·(1 + Qms/Qes) = 66 ohm at Fr in free air.
design::Driver Woofer(std::optional<float> Le) {
  design::Driver driver;
  driver.brand = "HP 21";
  driver.membraneDiameter = 17;
  driver.Fr = 30;
  driver.Qts = 0.363636f;
  driver.Vas = 60;
  driver.Re = 6;
  driver.Qes = 0.4f;
  driver.Le = Le;
  return driver;
}

struct Fixture {
  explicit Fixture(const design::Driver& driver) { design.SetDriver(driver); }
  std::optional<float> At(float f) const { return WooferImpedanceAt(design, f); }
  design::Memory memory;
  design::Design design{memory};
};

// The coil and the motional part as one resonance, 6 ohm coil, Qms 4.
Complex FreeAir(double f, double LeHenries) {
  const double Qms = 0.4 * 0.363636f / (0.4 - 0.363636f);
  const double Res = 6 * Qms / 0.4;
  return Complex(6, 2 * kPi * f * LeHenries) + Res / Complex(1, Qms * (f / 30 - 30 / f));
}

TEST(WooferImpedanceAt, FreeAirAndTheChosenVentedBox) {
  struct Case {
    const char* name;
    float Le;         // mH
    float volume;     // L, 0 for free air
    float tuning;     // Hz
    float f;          // Hz
    double expected;  // ohm
    double tolerance;
  };
  const Case cases[] = {
      {"free air at Fr", 0, 0, 0, 30, 66.0, 0.05},
      {"the coil at 1 kHz", 0.5f, 0, 0, 1000, 6.58, 0.005},
      {"the coil at 10 kHz", 0.5f, 0, 0, 10000, 31.94, 0.005},
      // The box shorts the motional part at its tuning, but for its leaks.
      {"vented 60 L at 30 Hz, the dip", 0, 60, 30, 30, 8.07, 0.005},
      {"vented, the upper peak", 0, 60, 30, 48.84f, 44.51, 0.01},
  };
  for (const Case& c : cases) {
    Fixture fixture(Woofer(c.Le));
    if (c.volume > 0) fixture.design.ChooseVentedBox(c.volume, c.tuning);
    const std::optional<float> Z = fixture.At(c.f);
    ASSERT_TRUE(Z) << c.name;
    EXPECT_NEAR(*Z, c.expected, c.tolerance) << c.name;
  }
}

// The model needs Re, Le and a Qes above Qts; without one, nothing.
TEST(WooferImpedanceAt, NoneWithoutWhatTheModelNeeds) {
  design::Memory memory;
  EXPECT_FALSE(WooferImpedanceAt(design::Design(memory), 1000)) << "no driver";
  design::Driver noLe = Woofer(std::nullopt);
  design::Driver noRe = Woofer(0.5f);
  noRe.Re.reset();
  design::Driver noQes = Woofer(0.5f);
  noQes.Qes.reset();
  design::Driver qesAtQts = Woofer(0.5f);
  qesAtQts.Qes = qesAtQts.Qts;
  for (const design::Driver& driver : {noLe, noRe, noQes, qesAtQts})
    EXPECT_FALSE(Fixture(driver).At(1000)) << driver.Re.has_value() << driver.Qes.has_value();
}

// R = 1.25·Re and C = Le/(1562.5·Re²) across the coil, once computed for
// this coil's Re and Le; a network computed for another coil is not there.
TEST(WooferImpedanceAt, TheCompensationAcrossTheCoil) {
  const double f = 10000;
  const Complex coil = FreeAir(f, 0.0005);
  const double C = 0.5 / (1562.5 * 36);
  const Complex network = 7.5 + 1.0 / Complex(0, 2 * kPi * f * C);
  const double compensated = std::abs(coil * network / (coil + network));
  ASSERT_LT(compensated, 10);  // far below the bare coil's 31.94 ohm
  struct Case {
    const char* name;
    float Re;
    float Le;
    double expected;
  };
  const Case cases[] = {
      {"this coil", 6, 0.5f, compensated},
      {"another Re", 8, 0.5f, std::abs(coil)},
      {"another Le", 6, 0.6f, std::abs(coil)},
  };
  for (const Case& c : cases) {
    Fixture fixture(Woofer(0.5f));
    fixture.design.SetCompensation({.Re = c.Re, .Le = c.Le, .R = 1.25f * c.Re, .C = 1e-5f});
    const std::optional<float> Z = fixture.At(static_cast<float>(f));
    ASSERT_TRUE(Z) << c.name;
    EXPECT_NEAR(*Z, c.expected, 1e-4 * c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kaldorex::crossover
