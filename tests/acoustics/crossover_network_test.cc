#include "acoustics/crossover_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "crossover/two_way.h"

namespace kaldorex::acoustics {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A lumped circuit solved by nodal analysis, apart from the ladder formulas
// under test: node 0 is ground, node 1 the input held at 2.83 V.
class Circuit {
 public:
  int AddNode() { return nodes_++; }
  void AddResistor(int a, int b, double ohms) { parts_.push_back({a, b, 'R', ohms}); }
  void AddInductor(int a, int b, double henries) { parts_.push_back({a, b, 'L', henries}); }
  void AddCapacitor(int a, int b, double farads) { parts_.push_back({a, b, 'C', farads}); }

  // Every node's voltage, and the current drawn from the input.
  std::pair<std::vector<Complex>, Complex> Solve(double f) const {
    const Complex s{0, kTwoPi * f};
    const int n = nodes_ - 2;
    std::vector<std::vector<Complex>> y(n, std::vector<Complex>(n + 1));
    std::vector<Complex> v(nodes_);
    v[1] = kCrossoverInputVolts;
    for (const Part& p : parts_) {
      const Complex g = Admittance(p, s);
      for (const auto& [row, other] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}}) {
        if (row < 2) continue;
        y[row - 2][row - 2] += g;
        if (other >= 2) {
          y[row - 2][other - 2] -= g;
        } else {
          y[row - 2][n] += g * v[other];
        }
      }
    }
    // Gaussian elimination with partial pivoting.
    for (int k = 0; k < n; ++k) {
      int pivot = k;
      for (int i = k + 1; i < n; ++i) {
        if (std::abs(y[i][k]) > std::abs(y[pivot][k])) pivot = i;
      }
      std::swap(y[k], y[pivot]);
      for (int i = k + 1; i < n; ++i) {
        const Complex m = y[i][k] / y[k][k];
        for (int j = k; j <= n; ++j) y[i][j] -= m * y[k][j];
      }
    }
    for (int k = n - 1; k >= 0; --k) {
      Complex sum = y[k][n];
      for (int j = k + 1; j < n; ++j) sum -= y[k][j] * v[j + 2];
      v[k + 2] = sum / y[k][k];
    }
    Complex current = 0;
    for (const Part& p : parts_) {
      if (p.a == 1) current += Admittance(p, s) * (v[1] - v[p.b]);
      if (p.b == 1) current += Admittance(p, s) * (v[1] - v[p.a]);
    }
    return {v, current};
  }

 private:
  struct Part {
    int a, b;
    char kind;
    double value;
  };
  static Complex Admittance(const Part& p, Complex s) {
    switch (p.kind) {
      case 'R':
        return 1 / p.value;
      case 'L':
        return 1.0 / (s * p.value);
      default:
        return s * p.value;
    }
  }
  int nodes_ = 2;
  std::vector<Part> parts_;
};

// A driver as its electrical equivalent: Re and Le in series with the
// motional part, Res, Les and Ces in parallel (free air, or a closed box's
// own resonance and Q).
struct LumpedDriver {
  double Re, Le, Res, Les, Ces;  // ohms, H, ohms, H, F

  static LumpedDriver FromParameters(double Re, double LeMillihenries, double Fs, double Qms,
                                     double Qes) {
    return {Re, LeMillihenries / 1000, Re * Qms / Qes, Re / (kTwoPi * Fs * Qes),
            Qes / (kTwoPi * Fs * Re)};
  }
  Complex Impedance(double f) const {
    const Complex s{0, kTwoPi * f};
    return Re + s * Le + 1.0 / (1 / Res + 1.0 / (s * Les) + s * Ces);
  }
  void AddTo(Circuit& c, int terminal) const {
    const int coil = c.AddNode(), motional = c.AddNode();
    c.AddResistor(terminal, coil, Re);
    c.AddInductor(coil, motional, Le);
    c.AddResistor(motional, 0, Res);
    c.AddInductor(motional, 0, Les);
    c.AddCapacitor(motional, 0, Ces);
  }
};

// The network's parts as the 2-way screen computes and stores them.
TwoWayNetwork ScreenNetwork(TwoWayTopology topology, bool linkwitzRiley, float f0, float Zb,
                            float Zt) {
  switch (topology) {
    case TwoWayTopology::kFirstOrder: {
      const auto p = crossover::TwoWayButterworth6(f0, Zb, Zt);
      return FirstOrderNetwork(p.L1, p.C2);
    }
    case TwoWayTopology::kSecondOrder: {
      const auto p = linkwitzRiley ? crossover::TwoWayLinkwitzRiley12(f0, Zb, Zt)
                                   : crossover::TwoWayButterworth12(f0, Zb, Zt);
      return SecondOrderNetwork(p.L1, p.C1, p.C2, p.L2);
    }
    case TwoWayTopology::kThirdOrder: {
      const auto p = crossover::TwoWayButterworth18(f0, Zb, Zt);
      return ThirdOrderNetwork(p.L11, p.L12, p.C1, p.C21, p.C22, p.L2);
    }
  }
  return {};
}

// The same network as parts of a circuit, from the input to the two loads'
// nodes, which it returns.
std::pair<int, int> AddNetwork(Circuit& c, const TwoWayNetwork& n) {
  const double mH = 1e-3, uF = 1e-6;
  const int woofer = c.AddNode(), tweeter = c.AddNode();
  switch (n.topology) {
    case TwoWayTopology::kFirstOrder:
      c.AddInductor(1, woofer, n.L1 * mH);
      c.AddCapacitor(1, tweeter, n.C2 * uF);
      break;
    case TwoWayTopology::kSecondOrder:
      c.AddInductor(1, woofer, n.L1 * mH);
      c.AddCapacitor(woofer, 0, n.C1 * uF);
      c.AddCapacitor(1, tweeter, n.C2 * uF);
      c.AddInductor(tweeter, 0, n.L2 * mH);
      break;
    case TwoWayTopology::kThirdOrder: {
      const int low = c.AddNode(), high = c.AddNode();
      c.AddInductor(1, low, n.L11 * mH);
      c.AddCapacitor(low, 0, n.C1 * uF);
      c.AddInductor(low, woofer, n.L12 * mH);
      c.AddCapacitor(1, high, n.C21 * uF);
      c.AddInductor(high, 0, n.L2 * mH);
      c.AddCapacitor(high, tweeter, n.C22 * uF);
      break;
    }
  }
  return {woofer, tweeter};
}

void ExpectNear(Complex expected, Complex actual, const char* what) {
  EXPECT_LE(std::abs(actual - expected), 1e-9 * std::abs(expected))
      << what << ": expected " << expected << ", got " << actual;
}

struct NetworkCase {
  const char* name;
  TwoWayTopology topology;
  bool linkwitzRiley;
};
constexpr NetworkCase kNetworks[] = {
    {" 6dB Butterworth", TwoWayTopology::kFirstOrder, false},
    {"12dB Butterworth", TwoWayTopology::kSecondOrder, false},
    {"12dB Linkwitz-Riley", TwoWayTopology::kSecondOrder, true},
    {"18dB Butterworth", TwoWayTopology::kThirdOrder, false},
};

// The whole speaker against its circuit: every network, with and without the
// woofer's compensation and the tweeter's pad, from the box's resonance to
// above the tweeter's band.
TEST(TwoWaySpeaker, VoltagesAndImpedanceMatchTheLumpedCircuit) {
  const float f0 = 2200, Zb = 6, Zt2 = 6;
  // A woofer in a closed box (its resonance and Q there) and a tweeter.
  const LumpedDriver woofer = LumpedDriver::FromParameters(5.6, 0.9, 52, 4.2, 0.55);
  const LumpedDriver tweeter = LumpedDriver::FromParameters(4.8, 0.05, 900, 2.5, 1.1);
  for (const NetworkCase& network : kNetworks) {
    for (const bool compensated : {false, true}) {
      for (const double A : {0.0, -6.0, -20.0}) {
        TwoWaySpeaker speaker;
        speaker.network = ScreenNetwork(network.topology, network.linkwitzRiley, f0, Zb, Zt2);
        speaker.woofer = {woofer.Re, 0.9, 90, compensated};
        speaker.tweeter = {tweeter.Re, 0.05, 900, 2.5, 1.1, 91, A, Zt2};

        Circuit c;
        const auto [wooferNode, tweeterLoadNode] = AddNetwork(c, speaker.network);
        woofer.AddTo(c, wooferNode);
        if (compensated) {
          const int zobel = c.AddNode();
          c.AddResistor(wooferNode, zobel, 1.25 * woofer.Re);
          c.AddCapacitor(zobel, 0, woofer.Le / (1.5625 * woofer.Re * woofer.Re));
        }
        int tweeterNode = tweeterLoadNode;
        if (A < 0) {
          const double Rs = (1 - std::pow(10.0, A / 20)) * Zt2;
          tweeterNode = c.AddNode();
          c.AddResistor(tweeterLoadNode, tweeterNode, Rs);
          c.AddResistor(tweeterNode, 0, (Zt2 - Rs) * Zt2 / Rs);
        }
        tweeter.AddTo(c, tweeterNode);

        for (const double f : {20.0, 52.0, 300.0, 900.0, 2200.0, 7000.0, 20000.0}) {
          SCOPED_TRACE(::testing::Message() << network.name << " compensation " << compensated
                                            << " A " << A << " f " << f);
          const auto [v, current] = c.Solve(f);
          const TwoWayPoint p =
              SimulateTwoWay(speaker, f, woofer.Impedance(f), tweeter.Impedance(f), Complex{1, 0});
          ExpectNear(v[wooferNode], p.wooferVolts, "woofer's volts");
          ExpectNear(v[tweeterNode], p.tweeterVolts, "tweeter's volts");
          ExpectNear(kCrossoverInputVolts / current, p.impedance, "input impedance");
        }
      }
    }
  }
}

// With the drivers as resistors Zb and Zt2 and no baffle, the pressures are
// the voltages over 2.83 V: the sum shows the filter's own alignment.
std::vector<double> SumLevels(const TwoWayNetwork& network, float f0, float Zb, float Zt2,
                              Polarity polarity) {
  std::vector<double> levels;
  constexpr int kSteps = 160;
  for (int i = 0; i <= kSteps; ++i) {
    const double f = f0 / 4.0 * std::pow(16.0, static_cast<double>(i) / kSteps);
    const NetworkSolution s = SolveTwoWayNetwork(network, f, Zb, Zt2);
    const Complex pw = DriverPressure(0, s.wooferVolts, 1);
    const Complex pt = DriverPressure(0, s.tweeterVolts, 1);
    levels.push_back(PressureLevel(SumPressures(pw, pt, polarity)));
  }
  return levels;
}

double Spread(const std::vector<double>& levels) {
  const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
  return *high - *low;
}

struct Design {
  float f0, Zb, Zt2;
};
constexpr Design kDesigns[] = {{2200, 6, 6}, {2500, 8, 6}};

TEST(TwoWayResistiveLoads, SumsShowEachFiltersAlignment) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(::testing::Message() << d.f0 << " Hz on " << d.Zb << " and " << d.Zt2);
    const auto network = [&](TwoWayTopology topology, bool linkwitzRiley) {
      return ScreenNetwork(topology, linkwitzRiley, d.f0, d.Zb, d.Zt2);
    };
    const int middle = 80;  // f0 in the levels' steps

    EXPECT_LT(Spread(SumLevels(network(TwoWayTopology::kFirstOrder, false), d.f0, d.Zb, d.Zt2,
                               Polarity::kInPhase)),
              0.1);
    EXPECT_LT(Spread(SumLevels(network(TwoWayTopology::kThirdOrder, false), d.f0, d.Zb, d.Zt2,
                               Polarity::kInPhase)),
              0.1);

    const TwoWayNetwork lr = network(TwoWayTopology::kSecondOrder, true);
    EXPECT_LT(Spread(SumLevels(lr, d.f0, d.Zb, d.Zt2, Polarity::kReversed)), 0.1);
    EXPECT_LT(SumLevels(lr, d.f0, d.Zb, d.Zt2, Polarity::kInPhase)[middle], -20);

    const std::vector<double> butterworth = SumLevels(network(TwoWayTopology::kSecondOrder, false),
                                                      d.f0, d.Zb, d.Zt2, Polarity::kReversed);
    EXPECT_NEAR(butterworth[middle], 3.0, 0.1);
    EXPECT_NEAR(*std::max_element(butterworth.begin(), butterworth.end()), 3.0, 0.1);
  }
}

// Each branch alone is the filter's low or high pass: at f0 the Butterworth
// sections are 3 dB down, the Linkwitz-Riley ones 6 dB; an octave away the
// slopes tell the orders apart.
TEST(TwoWayResistiveLoads, BranchesAreTheirLowAndHighPasses) {
  struct Row {
    NetworkCase network;
    double atF0, octaveAway;  // dB, both branches alike
  };
  const Row rows[] = {
      {kNetworks[0], -3.01, -6.99},
      {kNetworks[1], -3.01, -12.30},
      {kNetworks[2], -6.02, -13.98},
      {kNetworks[3], -3.01, -18.13},
  };
  const Design d = kDesigns[1];
  for (const Row& row : rows) {
    SCOPED_TRACE(row.network.name);
    const TwoWayNetwork n =
        ScreenNetwork(row.network.topology, row.network.linkwitzRiley, d.f0, d.Zb, d.Zt2);
    const NetworkSolution atF0 = SolveTwoWayNetwork(n, d.f0, d.Zb, d.Zt2);
    EXPECT_NEAR(PressureLevel(atF0.wooferVolts / kCrossoverInputVolts), row.atF0, 0.05);
    EXPECT_NEAR(PressureLevel(atF0.tweeterVolts / kCrossoverInputVolts), row.atF0, 0.05);
    EXPECT_NEAR(PressureLevel(SolveTwoWayNetwork(n, 2 * d.f0, d.Zb, d.Zt2).wooferVolts / 2.83),
                row.octaveAway, 0.1);
    EXPECT_NEAR(PressureLevel(SolveTwoWayNetwork(n, d.f0 / 2, d.Zb, d.Zt2).tweeterVolts / 2.83),
                row.octaveAway, 0.1);
  }
}

// A shorted output must not turn the branch's input impedance into a NaN:
// the amplifier sees the other branch and the series part.
TEST(TwoWayNetwork, ShortedLoadStaysFinite) {
  const TwoWayNetwork n = ScreenNetwork(TwoWayTopology::kSecondOrder, false, 2500, 8, 6);
  const NetworkSolution s = SolveTwoWayNetwork(n, 2500, 0, 6);
  EXPECT_EQ(s.wooferVolts, Complex(0, 0));
  EXPECT_TRUE(std::isfinite(std::abs(s.inputImpedance)));
  EXPECT_GT(std::abs(s.inputImpedance), 0);
}

TEST(BaffleStep, ThirtyCentimetres) {
  EXPECT_NEAR(PressureLevel(BaffleStep(20, 0.30)), -6.0, 0.05);
  EXPECT_GT(PressureLevel(BaffleStep(20000, 0.30)), -0.5);
  EXPECT_NEAR(PressureLevel(BaffleStep(115 / 0.30, 0.30)), -3.01, 0.01);
  EXPECT_EQ(BaffleStep(20, 0), Complex(1, 0));
}

TEST(DriverFactors, WorkedValues) {
  // At Fs a second-order high pass is j·Qts: Qms 3 and Qes 1 give 0.75.
  const Complex atFs = FreeAirHighPass(1500, 1500, 3, 1);
  EXPECT_NEAR(atFs.real(), 0, 1e-12);
  EXPECT_NEAR(atFs.imag(), 0.75, 1e-12);
  EXPECT_NEAR(std::abs(FreeAirHighPass(150000, 1500, 3, 1)), 1, 1e-3);
  // The coil's corner is Re/(2π·Le): 1/(1 + j) there.
  const Complex corner = VoiceCoilRollOff(6 / (kTwoPi * 0.5e-3), 6, 0.5);
  EXPECT_NEAR(corner.real(), 0.5, 1e-12);
  EXPECT_NEAR(corner.imag(), -0.5, 1e-12);
  EXPECT_EQ(VoiceCoilRollOff(5000, 6, 0), Complex(1, 0));
  // 1 % efficiency on 8 ohms: 92 dB at 2.83 V less a touch for 2.83² ≠ 8.
  EXPECT_NEAR(WooferLevel(0.01, 8), 92.0048, 1e-4);
}

// On a resistive tweeter of Zt2 the pad takes A dB off its pressure and
// leaves the amplifier's load alone; without a pad nothing changes.
TEST(TweeterPad, TakesItsDecibelsOffAndKeepsTheLoad) {
  const double Zt2 = 6, f = 8000;
  TwoWaySpeaker speaker;
  speaker.network = ScreenNetwork(TwoWayTopology::kSecondOrder, true, 2500, 8, 6);
  speaker.woofer = {6, 0, 90, false};
  speaker.tweeter = {5, 0, 1000, 3, 1, 92, 0, Zt2};
  const TwoWayPoint flat = SimulateTwoWay(speaker, f, 8, Zt2, 1);
  for (const double A : {-0.5, -6.0, -20.0, -1e-17}) {
    SCOPED_TRACE(::testing::Message() << "A " << A);
    speaker.tweeter.attenuation = A;
    const TwoWayPoint padded = SimulateTwoWay(speaker, f, 8, Zt2, 1);
    EXPECT_NEAR(PressureLevel(padded.tweeterPressure) - PressureLevel(flat.tweeterPressure), A,
                1e-9);
    ExpectNear(flat.impedance, padded.impedance, "impedance");
    ExpectNear(flat.wooferPressure, padded.wooferPressure, "woofer's pressure");
  }
  EXPECT_FALSE(HasPad(0));
  EXPECT_FALSE(HasPad(-1e-17));
  EXPECT_TRUE(HasPad(-0.01));
}

// The compensation is there only when asked for and when there is an Le.
TEST(WooferLoad, CompensationNeedsLe) {
  const Complex Zw{7, 3};
  EXPECT_EQ(WooferLoad(1000, Zw, 6, 0.8, false), Zw);
  EXPECT_EQ(WooferLoad(1000, Zw, 6, 0, true), Zw);
  EXPECT_NE(WooferLoad(1000, Zw, 6, 0.8, true), Zw);
}

// The speaker takes its drivers and box as functions too.
TEST(TwoWaySpeaker, ModelsAsFunctions) {
  TwoWaySpeaker speaker;
  speaker.network = ScreenNetwork(TwoWayTopology::kThirdOrder, false, 2200, 6, 6);
  speaker.woofer = {5.6, 0.9, 90, true};
  speaker.tweeter = {4.8, 0.05, 900, 2.5, 1.1, 91, -3, 6};
  speaker.baffleWidth = 0.25;
  speaker.polarity = Polarity::kReversed;
  const LumpedDriver woofer = LumpedDriver::FromParameters(5.6, 0.9, 52, 4.2, 0.55);
  const LumpedDriver tweeter = LumpedDriver::FromParameters(4.8, 0.05, 900, 2.5, 1.1);
  const auto box = [](double f) { return Complex{0.3, f / 1000}; };
  const TwoWayDriverModels models{[&](double f) { return woofer.Impedance(f); },
                                  [&](double f) { return tweeter.Impedance(f); }, box};
  const double f = 1800;
  const TwoWayPoint direct =
      SimulateTwoWay(speaker, f, woofer.Impedance(f), tweeter.Impedance(f), box(f));
  const TwoWayPoint viaModels = SimulateTwoWay(speaker, models, f);
  EXPECT_EQ(direct.sumPressure, viaModels.sumPressure);
  EXPECT_EQ(direct.impedance, viaModels.impedance);
  ExpectNear(direct.wooferPressure - direct.tweeterPressure, direct.sumPressure, "sum");
}

}  // namespace
}  // namespace kaldorex::acoustics
