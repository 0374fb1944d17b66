#include "design/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "design/quantities.h"

namespace kaldorex::design {
namespace {

Driver Woofer() {
  Driver driver;
  driver.brand = "HP 21";
  driver.membraneDiameter = 17;
  driver.Fr = 40;
  driver.Qts = 0.4f;
  driver.Vas = 50;
  return driver;
}

// A result carried to a quantity is its last value until one is typed, and
// a typed value until the next result.
TEST(Design, WhicheverCameLastIsRecalled) {
  Memory memory;
  Design design(memory);
  design.Typed(kTuningFrequency.name, 30);
  design.ChooseVentedBox(40, 34.5f);
  EXPECT_EQ(design.Number(kTuningFrequency.name), 34.5f);
  EXPECT_EQ(memory.Number(kTuningFrequency.name), 34.5f);  // kept for the next run
  design.Typed(kTuningFrequency.name, 31);
  EXPECT_EQ(design.Number(kTuningFrequency.name), 31.0f);
}

// The vent diameter is also the driver's own: a diameter from the vent
// screen wins over the current record's until Dv is typed again.
TEST(Design, CarriedVentDiameterWinsOverTheDriversRecordUntilTyped) {
  Memory memory;
  Design design(memory);
  design.SetDriver(Woofer());
  design.SetCurveValues(std::nullopt, 5);
  EXPECT_EQ(memory.Number(kVentDiameter.name), 5.0f);
  design.SetVent({.section = 100, .diameter = 11.5f});
  EXPECT_EQ(memory.CurrentDriver()->values.at(std::string(kVentDiameter.name)), 5.0f);
  EXPECT_EQ(design.Number(kVentDiameter.name), 11.5f);
  design.Typed(kVentDiameter.name, 6);
  design.SetCurveValues(std::nullopt, 6);
  EXPECT_EQ(design.Number(kVentDiameter.name), 6.0f);
}

// Typed Dv: the driver's record takes it, and its section goes to the vent
// screen; the large-signal values join the current driver.
TEST(Design, CurveValuesJoinTheDriverAndCarryTheSection) {
  Memory memory;
  Design design(memory);
  design.SetDriver(Woofer());
  design.SetCurveValues(LargeSignal{6, 0.45f, 4, 60}, 10);
  const Driver& driver = *design.CurrentDriver();
  EXPECT_EQ(driver.Re, 6.0f);
  EXPECT_EQ(driver.Pe, 60.0f);
  const DriverRecord* record = memory.CurrentDriver();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->values.at("Re"), 6.0f);
  EXPECT_EQ(record->values.at("diametre_event"), 10.0f);
  EXPECT_EQ(design.Number(kVentSection.name), RoundSection(10));
}

// Stored the 32-bit way: the expression in double, narrowed once.
TEST(Design, RoundSectionAndDiameter) {
  EXPECT_EQ(RoundSection(10), static_cast<float>(std::numbers::pi * 25));
  EXPECT_EQ(RoundDiameter(100), static_cast<float>(2 * std::sqrt(100 / std::numbers::pi)));
  EXPECT_NEAR(RoundDiameter(RoundSection(6.9f)), 6.9f, 1e-6);
}

// A result that is not finite is neither kept nor carried.
TEST(Design, NoCarryOfAValueThatIsNotFinite) {
  Memory memory;
  Design design(memory);
  design.Typed(kBaffleWidth.name, 30);
  design.SetCutSizes(
      {.outerHeight = 50, .outerWidth = INFINITY, .innerHeight = 0, .innerDepth = 0});
  EXPECT_EQ(design.Number(kBaffleWidth.name), 30.0f);
}

// The measurement's driver waits for the driver screen, which takes it once.
TEST(Design, AHandedDriverIsTakenOnce) {
  Memory memory;
  Design design(memory);
  EXPECT_FALSE(design.TakeHandedDriver());
  design.HandOverDriver(Woofer());
  EXPECT_EQ(design.TakeHandedDriver(), Woofer());
  EXPECT_FALSE(design.TakeHandedDriver());
  EXPECT_EQ(design.CurrentDriver(), Woofer());
}

// The tables' five entries make the driver; what its record knew besides
// (from the curve pages, a measurement, an earlier run) comes with it.
TEST(Design, ADriverTakesWhatItsRecordKnows) {
  Memory memory;
  memory.KeepDriver("HP 21", {{kRe.name, 6}, {kQes.name, 0.45f}, {kLe.name, 0.8f}});
  Design design(memory);
  design.SetDriver(Woofer());
  ASSERT_TRUE(design.CurrentDriver());
  EXPECT_EQ(design.CurrentDriver()->Re, 6.0f);
  EXPECT_EQ(design.CurrentDriver()->Qes, 0.45f);
  EXPECT_EQ(design.CurrentDriver()->Le, 0.8f);
  EXPECT_FALSE(design.CurrentDriver()->Xmax);
  Driver other = Woofer();
  other.brand = "HP 17";
  design.SetDriver(other);
  EXPECT_FALSE(design.CurrentDriver()->Re);
}

// A chosen volume is the box of the driver it was chosen for.
TEST(Design, AnotherDriverHasNoChosenBoxYet) {
  Memory memory;
  Design design(memory);
  design.SetDriver(Woofer());
  design.ChooseVentedBox(40, 34.5f);
  Driver same = Woofer();
  same.Le = 0.8f;
  design.SetDriver(same);
  ASSERT_TRUE(design.CurrentBox());
  EXPECT_EQ(design.CurrentBox()->volume, 40.0f);
  Driver other = Woofer();
  other.Fr = 30;
  design.SetDriver(other);
  EXPECT_FALSE(design.CurrentBox());
}

// A measured driver handed over is another driver too: the box chosen for
// the one before is not its box once the driver screen types it in.
TEST(Design, AHandedDriverHasNoChosenBoxOfTheOneBefore) {
  Memory memory;
  Design design(memory);
  design.SetDriver(Woofer());
  design.ChooseVentedBox(40, 34.5f);
  Driver measured = Woofer();
  measured.brand = "Mesuré";
  design.HandOverDriver(measured);
  design.SetDriver(*design.TakeHandedDriver());
  EXPECT_FALSE(design.CurrentBox());
  // The same driver measured again keeps its box.
  design.ChooseVentedBox(40, 34.5f);
  design.HandOverDriver(measured);
  design.SetDriver(*design.TakeHandedDriver());
  EXPECT_TRUE(design.CurrentBox());
}

// The derived values need Re and a Qes above Qts; Qms follows from Qes and
// Qts, the mechanics from the membrane (21 cm: Sd = 346 cm²).
TEST(Design, DerivedValuesOnceTheDriverHoldsThem) {
  Driver driver{.brand = "HP", .membraneDiameter = 21, .Fr = 30, .Qts = 4.0f / 11, .Vas = 60};
  EXPECT_FALSE(Derived(driver));
  driver.Re = 6;
  driver.Qes = 0.3f;
  EXPECT_FALSE(Derived(driver)) << "Qes below Qts";
  driver.Qes = 0.4f;
  const std::optional<DriverDerived> derived = Derived(driver);
  ASSERT_TRUE(derived);
  EXPECT_NEAR(derived->Qms, 4, 1e-5);
  EXPECT_NEAR(derived->Sd * 1e4, 346.36, 0.01);
  EXPECT_GT(derived->Bl, 0);
  EXPECT_GT(derived->eta0, 0);
}

}  // namespace
}  // namespace kaldorex::design
