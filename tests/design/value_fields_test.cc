/*
 * Runs ValueField::Accepts over a table of values, each paired with a Qts, and checks every
 * verdict against the expected one.
 */
#include "design/value_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kaldorex::design {
namespace {

// Both bounds accept their own value; 0 only where it means none; a Qes
// must pass the driver's Qts, and no other value cares about it.
TEST(ValueFields, Accepts) {
  // A field whose 0 stands apart from its range: 0 passes through zeroToo, while 5 fails for being
  // below low.
  constexpr ValueField kTuning{.quantity = &kTuningFrequency,
                               .prompt = "",
                               .low = 10,
                               .high = 1000,
                               .message = "",
                               .zeroToo = true};
  const float inf = std::numeric_limits<float>::infinity();
  // Infinity and NaN must be refused too. In the Qes rows 0.4 fails against an equal Qts, so the
  // comparison is strict, and 0.05 passes once Qts is down to 0.01.
  const struct {
    const ValueField& field;
    float value;
    float Qts;
    bool accepted;
  } cases[] = {
      {kReField, 0.1f, 0.4f, true},
      {kReField, 0.09f, 0.4f, false},
      {kReField, 32, 0.4f, true},
      {kReField, 32.01f, 0.4f, false},
      {kReField, 0, 0.4f, false},
      {kLeField, 0, 0.4f, true},
      {kLeField, 20, 0.4f, true},
      {kLeField, inf, 0.4f, false},
      {kLeField, std::nanf(""), 0.4f, false},
      {kQesField, 0.41f, 0.4f, true},
      {kQesField, 0.4f, 0.4f, false},
      {kQesField, 0.3f, 0.4f, false},
      {kQesField, 0.05f, 0.01f, true},
      {kReField, 0.2f, 5, true},
      {kTuning, 0, 0, true},
      {kTuning, 5, 0, false},
      {kTuning, 10, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.field.Accepts(c.value, c.Qts), c.accepted)
        << c.field.quantity->name << " " << c.value << " Qts " << c.Qts;
  }
}

}  // namespace
}  // namespace kaldorex::design
