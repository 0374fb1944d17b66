// What every formula shares, and nothing of a screen or a device: the 32-bit
// constant pi, the 32-bit store of each result, and the unit changes. Each
// expression is evaluated in double from stored values and narrowed once, when
// stored.
#pragma once

#include <cmath>
#include <limits>

namespace kaldorex::acoustics {

// The constant pi as the program stores it, a 32-bit float.
inline constexpr float kPi = 3.1415927f;

// The number rounded to a 32-bit float, as a typed value or a result is
// stored. Values beyond the float range become infinities, which every
// bound test refuses.
inline float ToStored(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // Beyond the last float's rounding boundary the value is infinite.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// The area πD²/4 of a round section, with the 32-bit pi, stored: the
// calculators' area, in the square of D's unit. D·D·π is exact in double
// whatever the order, so every formula that writes it gets the same figure.
inline float StoredRoundArea(float D) {
  return ToStored(((static_cast<double>(D) * D) * kPi) / 4);
}

// Typed units to the units of the formulas.
inline float LitresToCubicMetres(float litres) {
  return ToStored(static_cast<double>(litres) / 1000);
}
inline float GramsToKilograms(float grams) {
  return ToStored(static_cast<double>(grams) / 1000);
}
inline float CentimetresToMetres(float centimetres) {
  return ToStored(static_cast<double>(centimetres) / 100);
}
inline double LitresAsCubicCentimetres(float litres) {
  return 1000 * static_cast<double>(litres);
}

// The model takes SI units in double.
inline double MillihenriesAsHenries(float millihenries) {
  return static_cast<double>(millihenries) / 1000;
}

// Computed units to the units shown.
inline float CubicMetresToLitres(float cubicMetres) {
  return ToStored(static_cast<double>(cubicMetres) * 1000);
}
inline float KilogramsToGrams(float kilograms) {
  return ToStored(static_cast<double>(kilograms) * 1000);
}
inline float FaradsToMicrofarads(float farads) {
  return ToStored(static_cast<double>(farads) * 1000000);
}
inline float HenriesToMillihenries(float henries) {
  return ToStored(static_cast<double>(henries) * 1000);
}
inline float MetresToCentimetres(float metres) {
  return ToStored(100 * static_cast<double>(metres));
}

// The same for a mask that prints the product itself: in double, not stored,
// so that every digit is the unrounded product's.
inline double CubicMetresAsLitres(float cubicMetres) {
  return 1000 * static_cast<double>(cubicMetres);
}
inline double FaradsAsMicrofarads(float farads) {
  return 1000000.0 * farads;
}
// Figures computed in double stay double.
inline double MetresAsMillimetres(double metres) {
  return 1000 * metres;
}
inline double SquareMetresAsSquareCentimetres(double squareMetres) {
  return 10000 * squareMetres;
}

}  // namespace kaldorex::acoustics
