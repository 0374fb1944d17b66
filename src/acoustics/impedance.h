// The electrical impedance of a driver, in free air or loaded by its box,
// from its small-signal values: the coil Ze = Re + jωLe in series with the
// motional part, a parallel R-L-C (Res, Les, Ces), to which the box adds its
// own branch in parallel. SI units throughout: ohms, henries, farads, hertz,
// m³ (Le typed in mH goes through stored.h's MillihenriesAsHenries).
#pragma once

#include <complex>

#include "acoustics/box_response.h"

namespace kaldorex::acoustics {

// A driver's mechanical Q from its electrical and total ones (Qes > Qts),
// and its total Q from its mechanical and electrical ones.
double MechanicalQ(double Qes, double Qts);
double TotalQ(double Qms, double Qes);

// The driver as its impedance needs it; Qes > Qts.
struct ImpedanceDriver {
  double Re = 0;  // ohms
  double Le = 0;  // henries
  double Fr = 0;  // Hz
  double Qes = 0;
  double Qts = 0;
  double Vas = 0;  // m³, for a box only
};

// What loads the cone: nothing (free air), a closed box or a vented one.
struct BoxLoad {
  enum class Kind { kFreeAir, kClosed, kVented };
  Kind kind = Kind::kFreeAir;
  double volume = 0;      // m³: Vc or Vb
  double Fb = 0;          // Hz, the vented box's tuning
  double QL = kLeakageQ;  // the vented box's leaks; infinite: none

  static BoxLoad FreeAir() { return {}; }
  static BoxLoad Closed(double Vc) { return {Kind::kClosed, Vc, 0, kLeakageQ}; }
  static BoxLoad Vented(double Vb, double Fb, double QL = kLeakageQ) {
    return {Kind::kVented, Vb, Fb, QL};
  }
};

// The driver's motional circuit in free air, with Qms = Qes·Qts / (Qes − Qts).
struct MotionalCircuit {
  double Res = 0;  // ohms
  double Les = 0;  // henries
  double Ces = 0;  // farads
};
MotionalCircuit MotionalCircuitOf(const ImpedanceDriver& d);

// The motional impedance at f (Hz): 1 / (1/Res + 1/(jωLes) + jωCes + Ybox).
// Zero where a lossless vented box shorts it, at its tuning.
std::complex<double> MotionalImpedance(const ImpedanceDriver& d, const BoxLoad& box, double f);

// Z = Re + jωLe + the motional impedance.
std::complex<double> DriverImpedance(const ImpedanceDriver& d, const BoxLoad& box, double f);

}  // namespace kaldorex::acoustics
