// The attenuation of a driver by A dB (A negative), by a series resistor or
// by a constant-impedance pair. Results are stored as 32-bit floats.
#pragma once

namespace kaldorex::crossover {

// False when 10^(A/20) evaluates to exactly 1: no attenuation is left and
// Rs would be zero. Only an A vanishingly close to 0 dB does this.
bool AttenuatesAtAll(float A);

struct AttenuationNetworks {
  // Series resistor: k = 10^(-A/20) - 1, R = Zhp k, Ztot = Zhp + R.
  float k = 0;
  float R = 0;
  float Ztot = 0;
  // Constant impedance: Rs in series with the driver, Rd across it.
  float Rs = 0;
  float Rd = 0;
};

// All in ohms. Expects A within -20 < A < 0 and AttenuatesAtAll(A).
AttenuationNetworks ComputeAttenuation(float A, float Zhp);

}  // namespace kaldorex::crossover
