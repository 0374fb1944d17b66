#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "acoustics/box_response.h"
#include "acoustics/driver_mechanics.h"
#include "cabinet/driver_in_cabinet.h"
#include "cabinet/response_curves.h"

namespace kaldorex::cabinet {
namespace {

using acoustics::ClosedExcursion;
using acoustics::ComputeDriverMechanics;
using acoustics::DriverMechanics;
using acoustics::MaximumLevel;
using acoustics::PowerAtExcursionLimit;
using acoustics::VentAirSpeed;
using acoustics::VentedExcursion;

using Complex = std::complex<double>;

constexpr double kPi = std::numbers::pi;
constexpr double kNoLeaks = std::numeric_limits<double>::infinity();
constexpr double kRhoC2 = 140449;
constexpr double kC = 342;
constexpr double kRho = kRhoC2 / (kC * kC);

// A driver as a data sheet gives it: Fr (Hz), Qts, Qes, Vas (m³), the
// membrane's diameter (cm), Re (ohms) and Pe (W).
struct Driver {
  float Fr, Qts, Qes, Vas, diameter, Re, Pe;
};

// The worked example: a 21 cm driver of Fr 40 Hz, Qts 0.4, Vas 50 L, with
// Re 6 ohms, Qes 0.45 and Pe 100 W.
constexpr Driver kExample{40, 0.4f, 0.45f, 0.05f, 21, 6, 100};

// The lumped circuit of a driver in a box, in the mechanical domain: a
// blocked force drives the cone's mass, suspension and losses (mechanical
// and electrical), loaded through Sd by the box: its air's compliance, in
// parallel with the leaks' resistance and the vent's air mass. What comes
// out is the cone's velocity, the vent's volume velocity and the volume
// velocity that radiates (cone, vent and leaks together).
struct Circuit {
  double Sd, Mms, Cms, Rms, electricalDamping, force;
  double Cab, Ral, Map;  // Ral, Map infinite: no leaks, no vent

  struct Flows {
    Complex cone;  // m/s
    Complex vent;  // m³/s, out of the box
    Complex radiated;
  };

  Flows At(double f) const {
    const Complex jw(0, 2 * kPi * f);
    const Complex boxAdmittance = jw * Cab + 1 / Ral + 1.0 / (jw * Map);
    const Complex Zbox = 1.0 / boxAdmittance;
    const Complex Zm = electricalDamping + Rms + jw * Mms + 1.0 / (jw * Cms);
    const Complex u = force / (Zm + Sd * Sd * Zbox);
    const Complex Ud = Sd * u;
    const Complex p = -Ud * Zbox;  // the box's pressure
    const Complex Up = p / (jw * Map);
    const Complex Ul = p / Ral;
    return {u, Up, Ud + Up + Ul};
  }
};

// The driver's circuit from its data sheet, at Pe on Re, in a box of Vb (m³)
// tuned to Fb with losses QL at Fb; Fb 0 for a closed box.
Circuit CircuitOf(const Driver& d, double Vb, double Fb, double QL) {
  Circuit c{};
  const double ws = 2 * kPi * d.Fr;
  c.Sd = kPi * std::pow(d.diameter / 200.0, 2);
  c.Cms = d.Vas / (kRhoC2 * c.Sd * c.Sd);
  c.Mms = 1 / (ws * ws * c.Cms);
  const double Qms = 1 / (1 / static_cast<double>(d.Qts) - 1 / static_cast<double>(d.Qes));
  c.Rms = ws * c.Mms / Qms;
  c.electricalDamping = ws * c.Mms / d.Qes;  // Bl² / Re
  const double Bl = std::sqrt(c.electricalDamping * d.Re);
  c.force = Bl * std::sqrt(2.0 * d.Pe * d.Re) / d.Re;  // peak, from the peak voltage
  c.Cab = Vb / kRhoC2;
  if (Fb > 0) {
    const double wb = 2 * kPi * Fb;
    c.Map = 1 / (wb * wb * c.Cab);
    c.Ral = QL / (wb * c.Cab);
  } else {
    c.Map = kNoLeaks;
    c.Ral = kNoLeaks;
  }
  return c;
}

// The level at 1 m (dB, intensity over 1e-12 W/m²) of a radiated volume
// velocity (peak) into half space.
double LevelOf(Complex radiated, double f) {
  const double p = kRho * 2 * kPi * f * std::abs(radiated) / (2 * kPi);
  return 10 * std::log10(p * p / 2 / (kRho * kC) / 1e-12);
}

// The formula's 112 dB is 10 log10(1 / (2π 1e-12)) rounded.
const double kReferenceRounding = 112 - 10 * std::log10(1 / (2 * kPi * 1e-12));

struct VentedBox {
  float Vb, Fb;
};

TEST(LargeSignal, DriverMechanicsHoldTheirDefinitions) {
  for (const Driver& d : {kExample, Driver{1000, 0.01f, 0.0101f, 0.5f, 50, 32, 5000},
                          Driver{10, 2, 5, 0.00005f, 5, 0.1f, 1}}) {
    SCOPED_TRACE(d.Fr);
    const DriverMechanics m = ComputeDriverMechanics(d.Fr, d.Vas, d.diameter, d.Re, d.Qes, d.Pe);
    const double ws = 2 * kPi * d.Fr;
    EXPECT_NEAR(m.Sd / (kPi * d.diameter * d.diameter / 40000), 1, 1e-12);
    EXPECT_NEAR(kRhoC2 * m.Sd * m.Sd * m.Cms / d.Vas, 1, 1e-12);
    EXPECT_NEAR(ws * ws * m.Mms * m.Cms, 1, 1e-12);
    EXPECT_NEAR(ws * m.Mms * d.Re / (m.Bl * m.Bl) / d.Qes, 1, 1e-12);
    // The static excursion: the blocked force at Pe on the suspension.
    const double force = m.Bl * std::sqrt(2.0 * d.Pe * d.Re) / d.Re;
    EXPECT_NEAR(m.X0 / (force * m.Cms), 1, 1e-12);
    // The efficiency of a piston driven by its mass.
    EXPECT_NEAR(m.eta0 / (kRho * m.Bl * m.Bl * m.Sd * m.Sd / (2 * kPi * kC * d.Re * m.Mms * m.Mms)),
                1, 1e-12);
  }
}

// Each closed form against the circuit solved on complex numbers; the
// response's magnitude too, so that every page draws the same model.
TEST(LargeSignal, VentedBoxAgreesWithTheCircuit) {
  const VentedBox boxes[] = {
      {0.0456f, 39},    // the example's simplified S = 5.7
      {0.064f, 37.2f},  // rigorous S = 8
      {0.04f, 43},      // the chosen 40 L
      {0.001f, 135},    // a chosen 1 L
  };
  const float Dv = 9.4f, Xmax = 5;  // cm, mm
  const DriverMechanics m = ComputeDriverMechanics(kExample.Fr, kExample.Vas, kExample.diameter,
                                                   kExample.Re, kExample.Qes, kExample.Pe);
  const double Sv = kPi * std::pow(Dv / 200.0, 2);
  for (const VentedBox& b : boxes) {
    for (double QL : {7.0, 20.0, kNoLeaks}) {
      // (At its tuning a box without leaks leaves the circuit singular.)
      const Circuit circuit = CircuitOf(kExample, b.Vb, b.Fb, QL);
      for (double f : {1.0, 12.0, 30.0, 38.5, 40.0, 44.0, 60.0, 130.0, 400.0, 4000.0}) {
        SCOPED_TRACE(::testing::Message() << "Vb " << b.Vb << " QL " << QL << " f " << f);
        const Circuit::Flows flows = circuit.At(f);
        const double w = 2 * kPi * f;
        const double X = std::abs(flows.cone) / w;
        const double excursion =
            VentedExcursion(f, kExample.Fr, kExample.Qts, kExample.Vas, b.Vb, b.Fb, QL, m.X0);
        EXPECT_NEAR(excursion / X, 1, 1e-9);
        EXPECT_NEAR(VentAirSpeed(f, kExample.Fr, kExample.Qts, kExample.Vas, b.Vb, b.Fb, QL, m.Sd,
                                 m.X0, Dv) /
                        (std::abs(flows.vent) / Sv),
                    1, 1e-9);
        // The response: the radiated pressure over its value far above
        // resonance, where the mass alone controls the cone.
        const double G = std::abs(w * flows.radiated * circuit.Mms / (circuit.Sd * circuit.force));
        const double magnitude =
            VentedBoxMagnitude(f, kExample.Fr, kExample.Qts, kExample.Vas, b.Vb, b.Fb, QL);
        EXPECT_NEAR(magnitude / G, 1, 1e-9);
        // The power that takes the cone to Xmax, and the level there or at Pe.
        const double limit = PowerAtExcursionLimit(kExample.Pe, 1000 * excursion, Xmax);
        EXPECT_NEAR(X * std::sqrt(limit / kExample.Pe), Xmax / 1000.0, 1e-12);
        const double power = std::min<double>(kExample.Pe, limit);
        const double level = LevelOf(flows.radiated, f) + 10 * std::log10(power / kExample.Pe);
        EXPECT_NEAR(MaximumLevel(m.eta0, kExample.Pe, 1000 * excursion, Xmax, magnitude) - level,
                    kReferenceRounding, 1e-9);
      }
    }
  }
}

TEST(LargeSignal, ClosedBoxAgreesWithTheCircuit) {
  const Driver drivers[] = {kExample, Driver{25, 0.3f, 0.35f, 0.2f, 38, 3.2f, 400}};
  for (const Driver& d : drivers) {
    const DriverMechanics m = ComputeDriverMechanics(d.Fr, d.Vas, d.diameter, d.Re, d.Qes, d.Pe);
    for (float Qtc : {0.7071f, 1.0f, 1.8f}) {
      const ClosedBox box = *ClosedBoxForQtc(Qtc, d.Fr, d.Qts, d.Vas);
      const Circuit circuit = CircuitOf(d, box.Vc, 0, 0);
      for (double f : {0.5, 10.0, 40.0, 71.0, 100.0, 1000.0}) {
        SCOPED_TRACE(::testing::Message() << "Fr " << d.Fr << " Qtc " << Qtc << " f " << f);
        const double X = std::abs(circuit.At(f).cone) / (2 * kPi * f);
        // The table's Fc and Qtc are stored to 32 bits.
        EXPECT_NEAR(ClosedExcursion(f, d.Vas, box.Vc, box.Fc, box.Qtc, m.X0) / X, 1, 1e-6);
      }
    }
  }
}

// The limits a builder knows: a vented cone unloads to its static excursion
// at 0 Hz and hardly moves at the tuning (not at all without leaks); a closed
// box holds the cone by its air as well.
TEST(LargeSignal, ExcursionLimits) {
  const DriverMechanics m = ComputeDriverMechanics(kExample.Fr, kExample.Vas, kExample.diameter,
                                                   kExample.Re, kExample.Qes, kExample.Pe);
  const auto vented = [&](double f, float Vb, float Fb, double QL) {
    return VentedExcursion(f, kExample.Fr, kExample.Qts, kExample.Vas, Vb, Fb, QL, m.X0);
  };
  for (const VentedBox& b : {VentedBox{0.0456f, 39}, VentedBox{0.04f, 43}, VentedBox{0.2f, 20}}) {
    SCOPED_TRACE(b.Vb);
    for (double QL : {7.0, kNoLeaks}) EXPECT_NEAR(vented(1e-4, b.Vb, b.Fb, QL) / m.X0, 1, 1e-6);
    EXPECT_LT(vented(b.Fb, b.Vb, b.Fb, kNoLeaks), 1e-12 * m.X0);
    // With leaks the least excursion, on a fine grid, stays near the tuning.
    double least = std::numeric_limits<double>::infinity(), where = 0;
    for (double f = b.Fb / 2; f < 2 * b.Fb; f *= 1.0001) {
      const double X = vented(f, b.Vb, b.Fb, 7);
      if (X < least) least = X, where = f;
    }
    EXPECT_NEAR(where / b.Fb, 1, 0.05);
    EXPECT_GT(least, 0);
  }
  for (float Qtc : {0.7071f, 1.0f}) {
    const ClosedBox box = *ClosedBoxForQtc(Qtc, kExample.Fr, kExample.Qts, kExample.Vas);
    const double alpha = static_cast<double>(kExample.Vas) / box.Vc;
    EXPECT_NEAR(
        ClosedExcursion(1e-4, kExample.Vas, box.Vc, box.Fc, box.Qtc, m.X0) / (m.X0 / (1 + alpha)),
        1, 1e-6)
        << Qtc;
  }
  // The level is Pe's where the cone stays within Xmax, and no more.
  EXPECT_DOUBLE_EQ(MaximumLevel(0.01, 100, 2, 5, 1), 112 - 20 + 20);
  EXPECT_DOUBLE_EQ(MaximumLevel(0.01, 100, 10, 5, 1), 112 - 20 + 10 * std::log10(25.0));
}

}  // namespace
}  // namespace kaldorex::cabinet
