/*
 * Computes the part values of the four 2-way filters, one function for each alignment. The
 * boomer-medium's parts depend on Zb and f0 alone, the tweeter's on Zt and f0 alone, so changing
 * one impedance leaves the other branch as it was. Nothing here checks the arguments; the fields
 * of the 2-way screen bound them before the calls.
 */
#include "crossover/two_way.h"

#include "crossover/filter_parts.h"

namespace kaldorex::crossover {

TwoWayFirstOrder TwoWayButterworth6(float f0, float Zb, float Zt) {
  TwoWayFirstOrder r;
  r.C2 = Capacitor(kFirstOrderCapacitor, Zt, f0);
  r.L1 = Inductor(Zb, kFirstOrderInductor, f0);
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
  r.L1 = Inductor(Zb, kLinkwitzRileyInductor, f0);
  r.C1 = Capacitor(kLinkwitzRileyCapacitor, Zb, f0);
  r.L2 = Inductor(Zt, kLinkwitzRileyInductor, f0);
  r.C2 = Capacitor(kLinkwitzRileyCapacitor, Zt, f0);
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
