// The first-order medium filler: a series LC in line with the medium that
// passes the band from Finf to Fsup. Every result is stored as a 32-bit
// float, each formula being evaluated in double from the stored values.
#pragma once

namespace kaldorex::crossover {

// The angular frequency 2 pi f, in rad/s, as stored.
float AngularFrequency(float f);

// True when Finf and Fsup give two different stored angular frequencies.
// A band narrower than that would make C zero and leave L without a value.
bool FillerBandIsOpen(float Finf, float Fsup);

// C in µF and L in mH.
struct MediumFillerParts {
  float C = 0;
  float L = 0;
};

// Z1 and Z2 are the medium's impedances at Finf and at Fsup. Expects an
// open band (FillerBandIsOpen).
MediumFillerParts ComputeMediumFiller(float Finf, float Fsup, float Z1, float Z2);

}  // namespace kaldorex::crossover
