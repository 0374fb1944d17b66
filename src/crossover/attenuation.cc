#include "crossover/attenuation.h"

#include <cmath>

namespace kaldorex::crossover {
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
  n.k = static_cast<float>(std::pow(10.0, -static_cast<double>(A) / 20) - 1);
  n.R = static_cast<float>(zhp * n.k);
  n.Ztot = static_cast<float>(zhp + n.R);
  n.Rs = static_cast<float>((1 - Gain(A)) * zhp);
  n.Rd = static_cast<float>(((zhp - n.Rs) * zhp) / n.Rs);
  return n;
}

}  // namespace kaldorex::crossover
