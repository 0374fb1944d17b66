/*
 * Computes coil and capacitor values for three crossovers from one set of inputs. The two 12
 * dB/oct variants share SecondOrder and differ only in the factors they pass it.
 */
#include "crossover/three_way.h"

#include <cmath>

#include "crossover/filter_parts.h"

namespace kaldorex::crossover {
namespace {

constexpr float kHighestF2 = 20000;

ThreeWaySecondOrder SecondOrder(const ThreeWayInputs& in, double kL, double kC) {
  ThreeWaySecondOrder r;
  // With Zb = 8, f1 = 500 and the 225.07908 factor, L1 = 8 × 225.07908 / 500 ≈ 3.60 mH.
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
  // Scaled to whole factors because 1.1 has no exact binary value. For f1 = 1000, 1100 gives 11000
  // > 11000 and fails, while 1101 passes.
  return 10.0 * static_cast<double>(f2) > 11.0 * static_cast<double>(f1);
}

bool F2CanFollow(float f1) {
  return F2AboveF1Margin(f1, kHighestF2);
}

ThreeWayFirstOrder ThreeWayButterworth6(const ThreeWayInputs& in) {
  ThreeWayFirstOrder r;
  r.L1 = Inductor(in.Zb, kFirstOrderInductor, in.f1);
  r.L2 = Inductor(in.Zm2, kFirstOrderInductor, in.f2);
  r.C2 = Capacitor(kFirstOrderCapacitor, in.f1, in.Zm1);
  r.C3 = Capacitor(kFirstOrderCapacitor, in.f2, in.Zt);
  return r;
}

ThreeWaySecondOrder ThreeWayButterworth12(const ThreeWayInputs& in) {
  return SecondOrder(in, 225.07908, 112539.54);
}

ThreeWaySecondOrder ThreeWayLinkwitzRiley12(const ThreeWayInputs& in) {
  return SecondOrder(in, kLinkwitzRileyInductor, kLinkwitzRileyCapacitor);
}

}  // namespace kaldorex::crossover
