#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "console/masks.h"
#include "console/numbers.h"

namespace kaldorex::console {
namespace {

// A division by zero or an overflow in a formula must still print as a
// number: NaN as 0, an infinity as the overflow form of the largest value.
TEST(NonFiniteValuesTest, PrintAsFiniteText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* mask;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"##.##", nan, " 0.00"},
      {"##.##", -nan, " 0.00"},
      {"#####", nan, "    0"},
      {"##.##", inf, "%1.797693134862316E+308 "},
      {"##.##", -inf, "%-1.797693134862316E+308 "},
      {"C1=###.#µF", inf, "C1=%1.797693134862316E+308 µF"},
  };
  for (const Case& c : cases) {
    const auto pieces = FormatUsing(c.mask, {c.value});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], c.text) << c.mask << " with " << c.value;
  }
  EXPECT_EQ(FormatPlainNumber(nan), " 0 ");
  EXPECT_EQ(FormatPlainNumber(-inf), "-1.797693134862316E+308 ");
}

}  // namespace
}  // namespace kaldorex::console
