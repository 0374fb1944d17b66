/*
 * Turns a level in dB into resistor values; R, Ztot and Rd are computed from results already
 * stored as floats.
 */
#include "crossover/attenuation.h"

#include <cmath>

#include "acoustics/stored.h"

namespace kaldorex::crossover {

using acoustics::ToStored;
namespace {

double Gain(float A) {
  return std::pow(10.0, static_cast<double>(A) / 20);
}

}  // namespace

bool AttenuatesAtAll(float A) {
  return Gain(A) != 1;
}

AttenuationNetworks ComputeAttenuation(float A, float Zhp) {
  const double zhp = Zhp;
  AttenuationNetworks n;
  // With A = -6 and Zhp = 8: k ≈ 0.995, R ≈ 7.96, Rs ≈ 3.99, Rd ≈ 8.04.
  n.k = ToStored(std::pow(10.0, -static_cast<double>(A) / 20) - 1);
  n.R = ToStored(zhp * n.k);
  n.Ztot = ToStored(zhp + n.R);
  n.Rs = ToStored((1 - Gain(A)) * zhp);
  n.Rd = ToStored(((zhp - n.Rs) * zhp) / n.Rs);
  return n;
}

}  // namespace kaldorex::crossover
