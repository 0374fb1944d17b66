// Component values of the 3-way crossovers: f1 between boomer and medium,
// f2 between medium and tweeter, and the drivers' impedances at them.
// Inductors in mH, capacitors in µF; every result is stored as a 32-bit
// float, each formula being evaluated in double from stored values.
#pragma once

namespace kaldorex::crossover {

struct ThreeWayInputs {
  float f1 = 0;
  float f2 = 0;
  float Zb = 0;   // boomer at f1
  float Zm1 = 0;  // medium at f1
  float Zm2 = 0;  // medium at f2
  float Zt = 0;   // tweeter at f2
};

// 6 dB/oct: L1 before the boomer, L2 and C2 before the medium, C3 before
// the tweeter.
struct ThreeWayFirstOrder {
  float L1 = 0;
  float L2 = 0;
  float C2 = 0;
  float C3 = 0;
};

// 12 dB/oct: boomer L1 series, C1 parallel; medium C2 series with L2
// parallel (high-pass at f1), L3 series with C3 parallel (low-pass at f2);
// tweeter C4 series, L4 parallel.
struct ThreeWaySecondOrder {
  float L1 = 0;
  float C1 = 0;
  float C2 = 0;
  float L2 = 0;
  float L3 = 0;
  float C3 = 0;
  float C4 = 0;
  float L4 = 0;
};

// The typed frequency cut to its whole part (2500.9 gives 2500).
float WholeHertz(float f);

// f2 must lie strictly above 110 % of f1. Both sides are exact in double,
// so an f2 of exactly 110 % never passes.
bool F2AboveF1Margin(float f1, float f2);

// False when even the highest f2 (20000 Hz) would fail F2AboveF1Margin,
// that is for f1 from 18182 Hz up.
bool F2CanFollow(float f1);

ThreeWayFirstOrder ThreeWayButterworth6(const ThreeWayInputs& in);
// The exact factors 225.07908 and 112539.54.
ThreeWaySecondOrder ThreeWayButterworth12(const ThreeWayInputs& in);
ThreeWaySecondOrder ThreeWayLinkwitzRiley12(const ThreeWayInputs& in);

}  // namespace kaldorex::crossover
