/*
 * Checks the resistor and capacitor computed from Rcc in ohms and L in millihenries, both as raw
 * values and as masked text; C comes back in farads, so it is scaled by 1000000 before it is shown
 * in µF.
 */
#include "crossover/impedance_compensation.h"

#include <gtest/gtest.h>

#include <string>

#include "console/masks.h"

namespace kaldorex::crossover {
namespace {

std::string Shown(const char* mask, double value) {
  return console::FormatUsing(mask, {value}).front();
}

TEST(ImpedanceCompensation, ResultsAsShown) {
  const struct {
    float Rcc, L;
    const char* R;
    const char* C;
  } rows[] = {
      {6, 0.5f, "Valeur de R :    7.50 ohm ", "Valeur de C :    8.89 µF "},
      {8, 1, "Valeur de R :   10.00 ohm ", "Valeur de C :   10.00 µF "},
      // 0.625 rounds half away from zero. The largest capacitor is wider
      // than its mask: the overflow form of the unnarrowed 1000000 x C.
      {0.5f, 20, "Valeur de R :    0.63 ohm ", "Valeur de C : %51199.99870657921  µF "},
      {32, 0.0100001f, "Valeur de R :   40.00 ohm ", "Valeur de C :    0.01 µF "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "Rcc " << row.Rcc << " L " << row.L);
    const CompensationNetwork network = ComputeCompensation(row.Rcc, row.L);
    EXPECT_EQ(Shown("Valeur de R :  ###.## ohm ", network.R), row.R);
    // The first row agrees with R = 1.25 × 6 = 7.5 ohm and C = 0.0005 H / 7.5² = 8.89 µF.
    EXPECT_EQ(Shown("Valeur de C : ####.## µF ", 1000000.0 * network.C), row.C);
  }
}

TEST(ImpedanceCompensation, StoredValuesOfTheExample) {
  const CompensationNetwork network = ComputeCompensation(6, 0.5f);
  // 7.5 is exact in binary, so plain equality holds; C is not and needs a tolerance.
  EXPECT_EQ(network.R, 7.5f);
  EXPECT_FLOAT_EQ(network.C, 8.888889e-6f);
}

}  // namespace
}  // namespace kaldorex::crossover
