// Component values of the 2-way crossovers, from the crossover frequency f0
// and the impedances at f0 of the boomer-medium (Zb) and of the tweeter
// (Zt). Inductors in mH, capacitors in µF; every result is stored as a
// 32-bit float, each formula being evaluated in double from stored values.
#pragma once

namespace kaldorex::crossover {

// 6 dB/oct: L1 in series with the boomer-medium, C2 with the tweeter.
struct TwoWayFirstOrder {
  float L1 = 0;
  float C2 = 0;
};

// 12 dB/oct: L1+(C1//boomer-medium), C2+(L2//tweeter).
struct TwoWaySecondOrder {
  float L1 = 0;
  float C1 = 0;
  float C2 = 0;
  float L2 = 0;
};

// 18 dB/oct: L11 and L12 in series with the boomer-medium, C1 shunting the
// point between them; C21 and C22 in series with the tweeter, L2 shunting.
struct TwoWayThirdOrder {
  float L11 = 0;
  float L12 = 0;
  float L2 = 0;
  float C21 = 0;
  float C22 = 0;
  float C1 = 0;
};

TwoWayFirstOrder TwoWayButterworth6(float f0, float Zb, float Zt);
// Uses the rounded factors 225 and 112540 that this calculator has always
// shown, not the exact ones of the 3-way calculator.
TwoWaySecondOrder TwoWayButterworth12(float f0, float Zb, float Zt);
TwoWaySecondOrder TwoWayLinkwitzRiley12(float f0, float Zb, float Zt);
TwoWayThirdOrder TwoWayButterworth18(float f0, float Zb, float Zt);

}  // namespace kaldorex::crossover
