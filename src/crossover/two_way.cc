#include "crossover/two_way.h"

#include "acoustics/stored.h"

namespace kaldorex::crossover {

using acoustics::ToStored;
namespace {

// k × Z / f, in mH.
float Inductor(float Z, double k, float f) {
  return ToStored((static_cast<double>(Z) * k) / f);
}

// k / (a × b), in µF; a and b are the impedance and the frequency in the
// order the formula writes them.
float Capacitor(double k, float a, float b) {
  return ToStored(k / (static_cast<double>(a) * b));
}

}  // namespace

TwoWayFirstOrder TwoWayButterworth6(float f0, float Zb, float Zt) {
  TwoWayFirstOrder r;
  r.C2 = Capacitor(159154.94, Zt, f0);
  r.L1 = Inductor(Zb, 159.15494, f0);
  return r;
}

TwoWaySecondOrder TwoWayButterworth12(float f0, float Zb, float Zt) {
  TwoWaySecondOrder r;
  r.C1 = Capacitor(112540, Zb, f0);
  r.L1 = Inductor(Zb, 225, f0);
  r.C2 = Capacitor(112540, Zt, f0);
  r.L2 = Inductor(Zt, 225, f0);
  return r;
}

TwoWaySecondOrder TwoWayLinkwitzRiley12(float f0, float Zb, float Zt) {
  TwoWaySecondOrder r;
  r.L1 = Inductor(Zb, 318.30988, f0);
  r.C1 = Capacitor(79577.471, Zb, f0);
  r.L2 = Inductor(Zt, 318.30988, f0);
  r.C2 = Capacitor(79577.471, Zt, f0);
  return r;
}

TwoWayThirdOrder TwoWayButterworth18(float f0, float Zb, float Zt) {
  TwoWayThirdOrder r;
  r.L11 = Inductor(Zb, 239, f0);
  r.L12 = Inductor(Zb, 80, f0);
  r.L2 = Inductor(Zt, 119, f0);
  r.C21 = Capacitor(106103, f0, Zt);
  r.C22 = Capacitor(318310, f0, Zt);
  r.C1 = Capacitor(212207, f0, Zb);
  return r;
}

}  // namespace kaldorex::crossover
