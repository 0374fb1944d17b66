#include "crossover/three_way.h"

#include <cmath>

#include "acoustics/stored.h"

namespace kaldorex::crossover {

using acoustics::ToStored;
namespace {

constexpr float kHighestF2 = 20000;

// k × Z / f, in mH.
float Inductor(float Z, double k, float f) {
  return ToStored((static_cast<double>(Z) * k) / f);
}

// k / (f × Z), in µF.
float Capacitor(double k, float f, float Z) {
  return ToStored(k / (static_cast<double>(f) * Z));
}

ThreeWaySecondOrder SecondOrder(const ThreeWayInputs& in, double kL, double kC) {
  ThreeWaySecondOrder r;
  r.L1 = Inductor(in.Zb, kL, in.f1);
  r.C1 = Capacitor(kC, in.f1, in.Zb);
  r.C2 = Capacitor(kC, in.f1, in.Zm1);
  r.L2 = Inductor(in.Zm1, kL, in.f1);
  r.L3 = Inductor(in.Zm2, kL, in.f2);
  r.C3 = Capacitor(kC, in.f2, in.Zm2);
  r.C4 = Capacitor(kC, in.f2, in.Zt);
  r.L4 = Inductor(in.Zt, kL, in.f2);
  return r;
}

}  // namespace

float WholeHertz(float f) {
  return std::trunc(f);
}

bool F2AboveF1Margin(float f1, float f2) {
  return 10.0 * static_cast<double>(f2) > 11.0 * static_cast<double>(f1);
}

bool F2CanFollow(float f1) {
  return F2AboveF1Margin(f1, kHighestF2);
}

ThreeWayFirstOrder ThreeWayButterworth6(const ThreeWayInputs& in) {
  ThreeWayFirstOrder r;
  r.L1 = Inductor(in.Zb, 159.15494, in.f1);
  r.L2 = Inductor(in.Zm2, 159.15494, in.f2);
  r.C2 = Capacitor(159154.94, in.f1, in.Zm1);
  r.C3 = Capacitor(159154.94, in.f2, in.Zt);
  return r;
}

ThreeWaySecondOrder ThreeWayButterworth12(const ThreeWayInputs& in) {
  return SecondOrder(in, 225.07908, 112539.54);
}

ThreeWaySecondOrder ThreeWayLinkwitzRiley12(const ThreeWayInputs& in) {
  return SecondOrder(in, 318.30988, 79577.471);
}

}  // namespace kaldorex::crossover
