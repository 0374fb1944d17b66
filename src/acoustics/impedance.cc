/*
 * Computes a driver's electrical impedance by summing admittances. MotionalImpedance starts from
 * the free-air circuit, adds the box's branch and inverts the total; DriverImpedance then puts the
 * coil in series. Everything is rebuilt at each call, so nothing is kept between frequencies.
 */
#include "acoustics/impedance.h"

#include "acoustics/air.h"

namespace kaldorex::acoustics {

double MechanicalQ(double Qes, double Qts) {
  return Qes * Qts / (Qes - Qts);
}

double TotalQ(double Qms, double Qes) {
  return Qms * Qes / (Qms + Qes);
}

MotionalCircuit MotionalCircuitOf(const ImpedanceDriver& d) {
  const double Qms = MechanicalQ(d.Qes, d.Qts);
  const double omega = 2 * kModelPi * d.Fr;
  // With Re = 6, Qes = 0.5 and Qts = 0.4, Qms is 0.2/0.1 = 2 and Res 24 ohms.
  return {d.Re * Qms / d.Qes, d.Re / (omega * d.Qes), d.Qes / (omega * d.Re)};
}

std::complex<double> MotionalImpedance(const ImpedanceDriver& d, const BoxLoad& box, double f) {
  const MotionalCircuit c = MotionalCircuitOf(d);
  const std::complex<double> jw(0, 2 * kModelPi * f);
  std::complex<double> admittance = 1 / c.Res + 1.0 / (jw * c.Les) + jw * c.Ces;
  // The box's air is an inductance Lceb in parallel; a vent puts its mass
  // (Cmep) and the leaks (Rel) in series with it.
  const double Lceb = c.Les * box.volume / d.Vas;
  switch (box.kind) {
    case BoxLoad::Kind::kFreeAir:
      break;
    case BoxLoad::Kind::kClosed:
      admittance += 1.0 / (jw * Lceb);
      break;
    case BoxLoad::Kind::kVented: {
      const double omegaB = 2 * kModelPi * box.Fb;
      const double Cmep = 1 / ((omegaB * omegaB) * Lceb);
      const double Rel = omegaB * Lceb / box.QL;
      const std::complex<double> branch = Rel + jw * Lceb + 1.0 / (jw * Cmep);
      // With an infinite QL, Rel is zero and the two reactances can cancel at Fb. The branch is
      // then a short, whose admittance cannot be computed by division.
      if (branch == 0.0) return 0;
      admittance += 1.0 / branch;
      break;
    }
  }
  return 1.0 / admittance;
}

std::complex<double> DriverImpedance(const ImpedanceDriver& d, const BoxLoad& box, double f) {
  const std::complex<double> Ze(d.Re, 2 * kModelPi * f * d.Le);
  return Ze + MotionalImpedance(d, box, f);
}

}  // namespace kaldorex::acoustics
