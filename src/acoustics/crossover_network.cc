/*
 * Solves a passive two-way crossover at one frequency as two ladders fed by the same ideal source,
 * then turns the driver voltages into pressures. SimulateTwoWay first builds the two loads, since
 * the network's voltages depend on them, then finds the tweeter's own voltage behind its pad, and
 * last scales each voltage by its driver's level and frequency factors. Values stay complex until
 * PressureLevel, because the drivers' sum depends on their phase. No state is kept between calls,
 * so frequencies can be computed in any order.
 */
#include "acoustics/crossover_network.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "acoustics/air.h"
#include "acoustics/driver_mechanics.h"
#include "acoustics/impedance.h"

namespace kaldorex::acoustics {
namespace {

constexpr double kTwoPi = 2 * kModelPi;

Complex Laplace(double f) {
  return {0, kTwoPi * f};
}

Complex Parallel(Complex a, Complex b) {
  return a * b / (a + b);
}

// One element of a ladder from the input towards the load: an impedance in
// series, or an admittance across what follows it.
struct Element {
  // Decides the unit of value: ohms when false, siemens when true. A mix-up would give wrong
  // figures without an error.
  bool shunt = false;
  Complex value;
};

Element SeriesInductor(Complex s, double millihenries) {
  return {false, s * (millihenries / 1000)};
}
Element SeriesCapacitor(Complex s, double microfarads) {
  return {false, 1.0 / (s * (microfarads / 1e6))};
}
Element ShuntInductor(Complex s, double millihenries) {
  return {true, 1.0 / (s * (millihenries / 1000))};
}
Element ShuntCapacitor(Complex s, double microfarads) {
  return {true, s * (microfarads / 1e6)};
}

struct BranchSolution {
  Complex loadVolts;
  Complex inputImpedance;
};

// The impedance looking into each element, from the load back to the input;
// then the voltage carried forward, each series element dividing it with
// what follows. A shunt is folded in as z/(1 + y·z), which a short load
// keeps finite.
BranchSolution SolveLadder(std::span<const Element> ladder, Complex load) {
  // The third-order branches are the longest, at three elements. A longer ladder needs a larger
  // kMost, since the write to into[n] has no bound check.
  constexpr std::size_t kMost = 3;
  std::array<Complex, kMost + 1> into{};
  const std::size_t n = ladder.size();
  into[n] = load;
  for (std::size_t i = n; i-- > 0;) {
    const Element& e = ladder[i];
    into[i] = e.shunt ? into[i + 1] / (1.0 + e.value * into[i + 1]) : into[i + 1] + e.value;
  }
  // With 4 ohms in series, then 0.125 S across an 8 ohm load, the sweep above gives 8, 4 and 8
  // ohms from load to input, so the load gets 2.83 · 4/8 = 1.415 V.
  Complex volts = kCrossoverInputVolts;
  for (std::size_t i = 0; i < n; ++i) {
    // A shunt has the same voltage across it as what follows it, so it is skipped; its effect is
    // already in into.
    if (!ladder[i].shunt) volts *= into[i + 1] / into[i];
  }
  return {volts, into[0]};
}

}  // namespace

TwoWayNetwork FirstOrderNetwork(double L1, double C2) {
  TwoWayNetwork n;
  n.topology = TwoWayTopology::kFirstOrder;
  n.L1 = L1;
  n.C2 = C2;
  return n;
}

TwoWayNetwork SecondOrderNetwork(double L1, double C1, double C2, double L2) {
  TwoWayNetwork n;
  n.topology = TwoWayTopology::kSecondOrder;
  n.L1 = L1;
  n.C1 = C1;
  n.C2 = C2;
  n.L2 = L2;
  return n;
}

TwoWayNetwork ThirdOrderNetwork(double L11, double L12, double C1, double C21, double C22,
                                double L2) {
  TwoWayNetwork n;
  n.topology = TwoWayTopology::kThirdOrder;
  n.L11 = L11;
  n.L12 = L12;
  n.C1 = C1;
  n.C21 = C21;
  n.C22 = C22;
  n.L2 = L2;
  return n;
}

// Each branch sits directly across the source, so neither changes the other's voltage and they are
// solved apart. Each array must list its elements from input to load, the order SolveLadder reads.
NetworkSolution SolveTwoWayNetwork(const TwoWayNetwork& network, double f, Complex wooferLoad,
                                   Complex tweeterLoad) {
  const Complex s = Laplace(f);
  BranchSolution woofer, tweeter;
  switch (network.topology) {
    case TwoWayTopology::kFirstOrder: {
      const std::array low{SeriesInductor(s, network.L1)};
      const std::array high{SeriesCapacitor(s, network.C2)};
      woofer = SolveLadder(low, wooferLoad);
      tweeter = SolveLadder(high, tweeterLoad);
      break;
    }
    case TwoWayTopology::kSecondOrder: {
      const std::array low{SeriesInductor(s, network.L1), ShuntCapacitor(s, network.C1)};
      const std::array high{SeriesCapacitor(s, network.C2), ShuntInductor(s, network.L2)};
      woofer = SolveLadder(low, wooferLoad);
      tweeter = SolveLadder(high, tweeterLoad);
      break;
    }
    case TwoWayTopology::kThirdOrder: {
      const std::array low{SeriesInductor(s, network.L11), ShuntCapacitor(s, network.C1),
                           SeriesInductor(s, network.L12)};
      const std::array high{SeriesCapacitor(s, network.C21), ShuntInductor(s, network.L2),
                            SeriesCapacitor(s, network.C22)};
      woofer = SolveLadder(low, wooferLoad);
      tweeter = SolveLadder(high, tweeterLoad);
      break;
    }
  }
  return {woofer.loadVolts, tweeter.loadVolts,
          Parallel(woofer.inputImpedance, tweeter.inputImpedance)};
}

Complex WooferLoad(double f, Complex Zw, double Re, double Le, bool compensated) {
  // Le = 0 would make Cz zero and its impedance a division by zero; the negated test also turns
  // away a NaN. For Re = 6 and Le = 0.5 mH, Rz is 7.5 ohms and Cz is 0.5/56250 F, about 8.9 µF.
  if (!compensated || !(Le > 0)) return Zw;
  const double Rz = kCompensationResistance * Re;
  const double Cz = Le / (kCompensationCapacitance * Re * Re);
  const Complex branch = Rz + 1.0 / (Laplace(f) * Cz);
  return Parallel(Zw, branch);
}

bool HasPad(double A) {
  // Tests the same power of ten that PadFor subtracts from 1, so that PadFor does not divide by an
  // Rs of zero when Zt2 is above zero.
  return A < 0 && std::pow(10.0, A / 20) != 1;
}

// For -6 dB on 8 ohms, Rs is 3.99 and Rd 8.04. Rd across 8 ohms makes 4.01, so the total is 8
// again and the tweeter gets 4.01/8 = 0.501 of the voltage.
TweeterPad PadFor(double A, double Zt2) {
  TweeterPad pad;
  pad.Rs = (1 - std::pow(10.0, A / 20)) * Zt2;
  pad.Rd = (Zt2 - pad.Rs) * Zt2 / pad.Rs;
  return pad;
}

Complex TweeterLoad(Complex Ztw, double A, double Zt2) {
  if (!HasPad(A)) return Ztw;
  const TweeterPad pad = PadFor(A, Zt2);
  return pad.Rs + Parallel(pad.Rd, Ztw);
}

Complex TweeterVolts(Complex loadVolts, Complex Ztw, double A, double Zt2) {
  if (!HasPad(A)) return loadVolts;
  const TweeterPad pad = PadFor(A, Zt2);
  const Complex across = Parallel(pad.Rd, Ztw);
  return loadVolts * across / (pad.Rs + across);
}

Complex VoiceCoilRollOff(double f, double Re, double Le) {
  return Re / (Re + Laplace(f) * (Le / 1000));
}

Complex FreeAirHighPass(double f, double Fs, double Qms, double Qes) {
  const double Qts = TotalQ(Qms, Qes);
  const double ws = kTwoPi * Fs;
  const Complex s = Laplace(f);
  return s * s / (s * s + s * ws / Qts + ws * ws);
}

Complex BaffleStep(double f, double width) {
  if (width == 0) return 1;
  // For a width of 0.23 m, ω0 falls at 707 Hz. At 500 Hz x is 0.707j, and the squared modulus is
  // 0.75/1.5, half the power.
  const double w0 = kTwoPi * std::numbers::sqrt2 * 115 / width;
  const Complex x = Laplace(f) / w0;
  return (0.5 + x) / (1.0 + x);
}

double WooferLevel(double eta0, double Re) {
  return kReferenceLevel + 10 * std::log10(eta0) +
         10 * std::log10(kCrossoverInputVolts * kCrossoverInputVolts / Re);
}

Complex DriverPressure(double level, Complex terminalVolts, Complex transfer) {
  return std::pow(10.0, level / 20) * (terminalVolts / kCrossoverInputVolts) * transfer;
}

Complex SumPressures(Complex woofer, Complex tweeter, Polarity polarity) {
  return polarity == Polarity::kInPhase ? woofer + tweeter : woofer - tweeter;
}

double PressureLevel(Complex pressure) {
  return 20 * std::log10(std::abs(pressure));
}

TwoWayPoint SimulateTwoWay(const TwoWaySpeaker& speaker, double f, Complex Zw, Complex Ztw,
                           Complex G) {
  const TwoWayWoofer& w = speaker.woofer;
  const TwoWayTweeter& t = speaker.tweeter;
  const NetworkSolution net =
      SolveTwoWayNetwork(speaker.network, f, WooferLoad(f, Zw, w.Re, w.Le, w.compensated),
                         TweeterLoad(Ztw, t.attenuation, t.nominal));
  const Complex baffle = BaffleStep(f, speaker.baffleWidth);

  TwoWayPoint p;
  p.impedance = net.inputImpedance;
  // The compensation is in parallel with the woofer, so the branch's load voltage is the woofer's
  // own; the tweeter's must still go through the pad's divider.
  p.wooferVolts = net.wooferVolts;
  p.tweeterVolts = TweeterVolts(net.tweeterVolts, Ztw, t.attenuation, t.nominal);
  p.wooferPressure =
      DriverPressure(w.level, p.wooferVolts, G * VoiceCoilRollOff(f, w.Re, w.Le) * baffle);
  p.tweeterPressure = DriverPressure(
      t.level, p.tweeterVolts,
      FreeAirHighPass(f, t.Fs, t.Qms, t.Qes) * VoiceCoilRollOff(f, t.Re, t.Le) * baffle);
  p.sumPressure = SumPressures(p.wooferPressure, p.tweeterPressure, speaker.polarity);
  return p;
}

TwoWayPoint SimulateTwoWay(const TwoWaySpeaker& speaker, const TwoWayDriverModels& models,
                           double f) {
  return SimulateTwoWay(speaker, f, models.wooferImpedance(f), models.tweeterImpedance(f),
                        models.boxResponse(f));
}

}  // namespace kaldorex::acoustics
