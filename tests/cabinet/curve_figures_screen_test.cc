// The legends' P and L against the page's own curves: P the least power at
// which a curve of excursion meets Xmax, L the least of a curve of maximum
// level over the box's band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "acoustics/box_response.h"
#include "acoustics/driver_mechanics.h"
#include "acoustics/stored.h"
#include "cabinet/driver_in_cabinet.h"
#include "cabinet/response_curves.h"
#include "cabinet/response_curves_screen.h"
#include "console/plot.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using acoustics::ClosedExcursion;
using acoustics::ComputeDriverMechanics;
using acoustics::DriverMechanics;
using acoustics::MaximumLevel;
using acoustics::PowerAtExcursionLimit;
using acoustics::VentAirSpeed;
using acoustics::VentedExcursion;

using testing::HeadlessConsole;
using testing::Shown;

// The worked example's driver (21 cm, Fr 40 Hz, Qts 0.4, Vas 50 L) and its
// large-signal values (Re 6, Qes 0.45, Xmax 5 mm, Pe 100 W).
constexpr float kFr = 40, kQts = 0.4f, kVas = 0.05f, kDiameter = 21;
const LargeSignalEntries kEntries{
    .Re = 6, .Qes = 0.45f, .Xmax = 5, .Pe = 100, .Dv = 0, .driverAsked = true, .ventAsked = false};

design::Driver ExampleDriver() {
  design::Driver driver;
  driver.brand = "HP";
  driver.membraneDiameter = kDiameter;
  driver.Fr = kFr;
  driver.Qts = kQts;
  driver.Vas = 50;
  return driver;
}
const design::Driver kDriver = ExampleDriver();

// Qtc 1: the excursion of the closed cone peaks below its F3.
ClosedDesign PeakingBox() {
  const ClosedBox box = *ClosedBoxForQtc(1, kFr, kQts, kVas);
  return {box.Vc, box.Fc, 1};
}

double Frequency(int column) {
  return console::ColumnFrequency({PlotLowestFrequency(kFr), 2}, column);
}

float F3Of(const ClosedDesign& d, double fmin) {
  return MinusThreeDbFrequency(
      [&](double f) { return LevelDb(ClosedBoxMagnitude(f, d.Fc, d.Qtc)); }, fmin);
}

std::string FirstItem(const ClosedDesign& d, CurveQuantity quantity) {
  HeadlessConsole c;
  ResponseDesigns designs{kDriver, {}, {d}};
  DrawResponsePage(c.screen, designs, kEntries, {ResponsePage::kClosedBox, quantity, {}});
  return c.At(21, 1, 40);
}

// The closed box whose excursion peaks below its F3, on the example's plot,
// and the example driver's mechanics at Pe.
class CurveFigures : public ::testing::Test {
 protected:
  const ClosedDesign d = PeakingBox();
  const double fmin = PlotLowestFrequency(kFr);
  const float F3 = F3Of(d, fmin);
  const DriverMechanics m =
      ComputeDriverMechanics(kFr, kVas, kDiameter, kEntries.Re, kEntries.Qes, kEntries.Pe);
  const double X0 = acoustics::MetresAsMillimetres(m.X0);
};

// A closed cone does not unload below F3: P holds over every column, and
// here its excursion peaks below F3, so the band alone would overstate it.
TEST_F(CurveFigures, ClosedPowerOverEveryColumn) {
  double least = std::numeric_limits<double>::infinity();
  double inBand = least;
  double peakFrequency = 0, peak = 0;
  for (int column = 6; column <= 80; ++column) {
    const double f = Frequency(column);
    const double X = ClosedExcursion(f, kVas, d.Vc, d.Fc, d.Qtc, X0);
    const double P = PowerAtExcursionLimit(kEntries.Pe, X, kEntries.Xmax);
    least = std::min(least, P);
    if (f >= F3) inBand = std::min(inBand, P);
    if (X > peak) peak = X, peakFrequency = f;
  }
  ASSERT_LT(peakFrequency, F3);
  ASSERT_NE(Shown("####", {least}), Shown("####", {inBand}));
  const std::string item = FirstItem(d, CurveQuantity::kExcursion);
  EXPECT_EQ(item.substr(item.find("P=")), Shown("P=####W ", {least})) << item;
}

// L is the least of the maximum-level curve at and above F3, on both box
// types; the level at F3 itself is no column of the curve.
TEST_F(CurveFigures, LevelIsTheLeastOverTheBand) {
  auto level = [&](double f) {
    return MaximumLevel(m.eta0, kEntries.Pe, ClosedExcursion(f, kVas, d.Vc, d.Fc, d.Qtc, X0),
                        kEntries.Xmax, ClosedBoxMagnitude(f, d.Fc, d.Qtc));
  };
  double least = std::numeric_limits<double>::infinity();
  for (int column = 6; column <= 80; ++column) {
    if (Frequency(column) >= F3) least = std::min(least, level(Frequency(column)));
  }
  ASSERT_NE(Shown("###", {least}), Shown("###", {level(F3)}));
  const std::string item = FirstItem(d, CurveQuantity::kMaximumLevel);
  EXPECT_EQ(item.substr(item.find("L=")), Shown("L=###dB ", {least})) << item;

  // A vented box of the example's simplified S = 5.7 column.
  const float Vb = StandardVolume(5.7f, kVas, kQts);
  const BassReflexTuning t = SimplifiedTuning(Vb, kFr, kQts, kVas);
  const float ventedF3 = MinusThreeDbFrequency(
      [&](double f) {
        return LevelDb(VentedBoxMagnitude(f, kFr, kQts, kVas, t.Vb, t.Fb, kLeakageQ));
      },
      fmin);
  auto ventedLevel = [&](double f) {
    return MaximumLevel(
        m.eta0, kEntries.Pe, VentedExcursion(f, kFr, kQts, kVas, t.Vb, t.Fb, kLeakageQ, X0),
        kEntries.Xmax, VentedBoxMagnitude(f, kFr, kQts, kVas, t.Vb, t.Fb, kLeakageQ));
  };
  double ventedLeast = std::numeric_limits<double>::infinity();
  for (int column = 6; column <= 80; ++column) {
    if (Frequency(column) >= ventedF3)
      ventedLeast = std::min(ventedLeast, ventedLevel(Frequency(column)));
  }
  HeadlessConsole c;
  ResponseDesigns designs{kDriver, {VentedDesign{t.Vb, t.Fb}}, {}};
  DrawResponsePage(c.screen, designs, kEntries,
                   {ResponsePage::kBassReflex, CurveQuantity::kMaximumLevel, {}});
  const std::string vented = c.At(21, 1, 40);
  EXPECT_EQ(vented.substr(vented.find("L=")), Shown("L=###dB ", {ventedLeast})) << vented;
}

}  // namespace
}  // namespace kaldorex::cabinet
