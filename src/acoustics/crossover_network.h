// A 2-way speaker at one frequency: the crossover with ideal parts driven by
// 2.83 V, the loads it sees (the woofer with its compensation, the tweeter
// behind its constant-impedance pad), each driver's pressure with its voice
// coil's roll-off and the baffle step, and their sum. The drivers'
// impedances and the box's response come from the caller, so that any model
// of a driver fits. Everything in double; pressures are relative to 20 µPa,
// so 20·log10|p| is the level in dB SPL at 1 m.
#pragma once

#include <complex>
#include <functional>

namespace kaldorex::acoustics {

using Complex = std::complex<double>;

// The voltage at the crossover's input, the one sensitivities are given at.
inline constexpr double kCrossoverInputVolts = 2.83;

enum class TwoWayTopology {
  kFirstOrder,   // L1 in series with the woofer; C2 in series with the tweeter
  kSecondOrder,  // L1 then C1 across the woofer; C2 then L2 across the tweeter
  kThirdOrder,   // L11, C1 to ground, L12; C21, L2 to ground, C22
};

// The parts as the 2-way screen stores them: inductors in mH, capacitors in
// µF, every one above zero. A topology reads only its own parts.
struct TwoWayNetwork {
  TwoWayTopology topology = TwoWayTopology::kFirstOrder;
  double L1 = 0, C1 = 0, C2 = 0, L2 = 0;
  double L11 = 0, L12 = 0, C21 = 0, C22 = 0;
};
TwoWayNetwork FirstOrderNetwork(double L1, double C2);
TwoWayNetwork SecondOrderNetwork(double L1, double C1, double C2, double L2);
TwoWayNetwork ThirdOrderNetwork(double L11, double L12, double C1, double C21, double C22,
                                double L2);

// The network at f > 0 Hz, with Vin at its input and the two loads (ohms) at
// its outputs. Voltages are those across each load.
struct NetworkSolution {
  Complex wooferVolts;
  Complex tweeterVolts;
  Complex inputImpedance;  // Vin / Iin, both branches in parallel
};
NetworkSolution SolveTwoWayNetwork(const TwoWayNetwork& network, double f, Complex wooferLoad,
                                   Complex tweeterLoad);

// The compensation network across a woofer: R = 1.25·Re, and
// C = Le/(1562.5·Re²) F with Le in mH, 1562.5 being 1.25² × 1000.
inline constexpr double kCompensationResistance = 1.25;
inline constexpr double kCompensationCapacitance = 1562.5;

// The woofer's load: Zw in parallel with that network, Rz + 1/(sCz), when
// compensated and Le > 0; otherwise Zw. Re in ohms, Le in mH.
Complex WooferLoad(double f, Complex Zw, double Re, double Le, bool compensated);

// The constant-impedance pad for A dB on a tweeter of nominal impedance Zt2
// ohms: Rs = (1 − 10^(A/20))·Zt2 in series, Rd = (Zt2 − Rs)·Zt2/Rs across.
struct TweeterPad {
  double Rs = 0;
  double Rd = 0;
};
// False for A = 0, and for an A so close to 0 that no series resistance is
// left: then the tweeter has no pad.
bool HasPad(double A);
TweeterPad PadFor(double A, double Zt2);

// The tweeter's load, Rs + (Rd ∥ Ztw) with a pad, else Ztw; and the voltage
// at the tweeter itself given the voltage across that load.
Complex TweeterLoad(Complex Ztw, double A, double Zt2);
Complex TweeterVolts(Complex loadVolts, Complex Ztw, double A, double Zt2);

// Re/(Re + sLe): the voice coil's inductance taking the top off the
// pressure. Re in ohms, Le in mH; 1 for Le = 0.
Complex VoiceCoilRollOff(double f, double Re, double Le);

// A driver in free air: s²/(s² + s·ωs/Qts + ωs²), Qts = Qms·Qes/(Qms+Qes).
Complex FreeAirHighPass(double f, double Fs, double Qms, double Qes);

// The baffle step (0.5 + s/ω0)/(1 + s/ω0), ω0 = 2π·√2·115/W: 6 dB lost well
// below 115/W Hz, 3 dB at it. W in metres; 0 is an infinite baffle (1).
Complex BaffleStep(double f, double width);

// The woofer's level at 2.83 V and 1 m in half space, in dB SPL, from its
// efficiency η0 (a fraction, not per cent) and Re in ohms.
double WooferLevel(double eta0, double Re);

// 10^(S/20)·(V/2.83)·transfer: a driver of level S dB at 2.83 V, V at its
// terminals, transfer the product of its frequency-dependent factors.
Complex DriverPressure(double level, Complex terminalVolts, Complex transfer);

// How the tweeter is wired against the woofer: "+  +" or "+  -".
enum class Polarity { kInPhase, kReversed };
Complex SumPressures(Complex woofer, Complex tweeter, Polarity polarity);

// 20·log10|p|, dB SPL at 1 m for a pressure relative to 20 µPa.
double PressureLevel(Complex pressure);

struct TwoWayWoofer {
  double Re = 0;     // ohms
  double Le = 0;     // mH
  double level = 0;  // Sw, dB SPL at 2.83 V, 1 m (WooferLevel)
  bool compensated = false;
};

struct TwoWayTweeter {
  double Re = 0;  // ohms
  double Le = 0;  // mH
  double Fs = 0;  // Hz
  double Qms = 0;
  double Qes = 0;
  double level = 0;        // St, dB SPL at 2.83 V, 1 m
  double attenuation = 0;  // A in dB, -20 to 0; 0 for none
  double nominal = 0;      // Zt2, the ohms the pad and the network were computed on
};

struct TwoWaySpeaker {
  TwoWayNetwork network;
  TwoWayWoofer woofer;
  TwoWayTweeter tweeter;
  double baffleWidth = 0;  // metres, 0 for an infinite baffle
  Polarity polarity = Polarity::kInPhase;
};

// What the speaker does at one frequency.
struct TwoWayPoint {
  Complex wooferPressure;
  Complex tweeterPressure;
  Complex sumPressure;
  Complex impedance;     // what the amplifier sees, ohms
  Complex wooferVolts;   // at the woofer's terminals
  Complex tweeterVolts;  // at the tweeter's terminals, after the pad
};

// At f > 0 Hz, with the woofer's impedance in its box Zw, the tweeter's Ztw
// (both with Re and Le, ohms) and the box's response G.
TwoWayPoint SimulateTwoWay(const TwoWaySpeaker& speaker, double f, Complex Zw, Complex Ztw,
                           Complex G);

// The same with the three as functions of the frequency in Hz.
struct TwoWayDriverModels {
  std::function<Complex(double)> wooferImpedance;
  std::function<Complex(double)> tweeterImpedance;
  std::function<Complex(double)> boxResponse;
};
TwoWayPoint SimulateTwoWay(const TwoWaySpeaker& speaker, const TwoWayDriverModels& models,
                           double f);

}  // namespace kaldorex::acoustics
