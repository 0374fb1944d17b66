/*
 * Pins down number text in both directions: ParseNumber turns typed text into a double,
 * FormatPlainNumber turns a double into display text, and ToStored narrows a double to a float.
 * Parsing reports no errors; text it cannot read and numbers beyond its limits come back as 0, the
 * same as a typed 0. The tables compare results exactly, without a tolerance.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "acoustics/stored.h"

namespace kaldorex::console {
namespace {

using acoustics::ToStored;

struct ParseCase {
  std::string typed;
  double value;
};

void ExpectParses(const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseNumber(c.typed), c.value) << "typed \"" << c.typed << "\"";
  }
}

TEST(ParseNumber, DecimalForms) {
  // Reading stops at the first character that cannot continue the number, and what came before
  // counts: "1.5.5" is 1.5 and "6,5" is 6. D marks an exponent just as E does.
  ExpectParses({
      {"12", 12},     {"  12.5", 12.5}, {"\t\n 7", 7},
      {"6,5", 6},     {".5", 0.5},      {"5.", 5},
      {"-3", -3},     {"+4", 4},        {"-.5", -0.5},
      {"2.2cm", 2.2}, {"3 4", 3},       {"1.5.5", 1.5},
      {"1e3", 1000},  {"1E3", 1000},    {"2E+3", 2000},
      {"25e-1", 2.5}, {"1D2", 100},     {"1d-2", 0.01},
      {"+.5E1", 5},   {"1e3x", 1000},   {"5E0000000000003", 5000},
      {"0.1", 0.1},
  });
}

TEST(ParseNumber, NothingReadableIsZero) {
  // A sign must be followed directly by the number, so "- 5" is 0. An exponent letter without
  // digits spoils the whole number: "5E" is 0, not 5, although other trailing letters are merely
  // ignored.
  ExpectParses({
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"x12", 0},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-.", 0},
      {"- 5", 0},
      {"+ 5", 0},
      {"+-5", 0},
      {",5", 0},
      {"5E", 0},
      {"5E+", 0},
      {"5e-", 0},
      {"5Ex", 0},
      {"5D", 0},
  });
}

TEST(ParseNumber, RadixForms) {
  // The value is a signed 16-bit integer: &H8000 is 32768 - 65536 = -32768. More than 16
  // significant bits give 0 instead of wrapping, since the low 16 bits of &O777777 would give -1.
  // Leading zeros do no harm, and an & without a letter means octal.
  ExpectParses({
      {"&H1F", 31},
      {"&h1f", 31},
      {"  &HFF", 255},
      {"&H7FFF", 32767},
      {"&H8000", -32768},
      {"&HFFFF", -1},
      {"&H10000", 0},
      {"&H0000000000001", 1},
      {"&H1G", 1},
      {"&HG", 0},
      {"&H", 0},
      {"&O17", 15},
      {"&o17", 15},
      {"&Q17", 15},
      {"&17", 15},
      {"&178", 15},
      {"&177777", -1},
      {"&O777777", 0},
      {"&8", 0},
      {"&", 0},
      {"&X1", 0},
      {"&B101", 5},
      {"&b101", 5},
      {"&B2", 0},
      {"&B1111111111111111", -1},
      {"&B10000000000000000", 0},
      {"-&H1F", 0},
  });
}

TEST(ParseNumber, DigitCountLimit) {
  // At most 18 digits are allowed, counted on both sides of the point and including leading zeros;
  // one more makes the result 0 even when the value itself is small.
  ExpectParses({
      {"123456789012345678", 123456789012345678.0},
      {"1234567890123456789", 0},
      {"000000000000000001", 1},
      {"0000000000000000001", 0},
      {"12345678.9012345678", 12345678.9012345678},
      {"12345678.90123456789", 0},
      {".000000000000000001", 1e-18},
      {"0.000000000000000001", 0},  // the leading zero counts
      {"0.0000000000000000001", 0},
      {"-1234567890123456789", 0},
  });
}

TEST(ParseNumber, ExponentAndScaleLimits) {
  // The limit of 306 either way applies to the power of ten left once the digits are read as a
  // whole number. "1.5E307" is 15 times 10^306 and passes, while "1E307" needs 10^307 and gives 0.
  ExpectParses({
      {"1E306", 1e306},
      {"1E307", 0},
      {"10E306", 1e307},
      {"1.5E307", 1.5e307},
      {"1E-306", 1e-306},
      {"1E-307", 0},
      {"1.0E-306", 0},  // the fraction digit moves the scale to -307
      {"12E-307", 0},
      {"1E324", 0},
      {"1E325", 0},
      {"1E-325", 0},
      {"1E99999999999999999999", 0},
      {"1E50", 1e50},
  });
}

TEST(ParseNumber, ResultIsCorrectlyRoundedDouble) {
  // The digits are read as one exact decimal, not accumulated step by step.
  EXPECT_EQ(ParseNumber("0.3"), 0.3);
  EXPECT_EQ(ParseNumber("123456.789e-3"), 123.456789);
  EXPECT_EQ(ParseNumber("4.7"), 4.7);
  EXPECT_EQ(ToStored(ParseNumber("4.7")), 4.7f);
}

TEST(ToStored, RoundsToNearestFloatAndOverflowsToInfinity) {
  EXPECT_EQ(ToStored(0.01), 0.01f);
  EXPECT_EQ(ToStored(1e38), 1e38f);
  EXPECT_EQ(ToStored(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isinf(ToStored(1e39)));
  EXPECT_TRUE(std::isinf(ToStored(1e50)));
  // isinf is true for both infinities, so the sign needs its own check.
  EXPECT_LT(ToStored(-1e50), 0);
  EXPECT_TRUE(std::isinf(ToStored(-1e50)));
}

struct PlainCase {
  double value;
  std::string text;
};

TEST(FormatPlainNumber, Floats) {
  // The floats are widened to double before formatting, so 4.7f shows its rounding error at 16
  // significant digits. A blank takes the place of a minus sign, another ends the text, and a
  // fraction has no zero before the point.
  const PlainCase cases[] = {
      {500.0f, " 500 "},
      {8.0f, " 8 "},
      {6.5f, " 6.5 "},
      {4.7f, " 4.699999809265137 "},
      {0.5f, " .5 "},
      {0.1f, " .1000000014901161 "},
      {0.0625f, " 6.25E-002 "},
      {-5.0f, "-5 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {20000.0f, " 20000 "},
      {-6.5f, "-6.5 "},
      {-0.5f, "-.5 "},
      {0.05f, " 5.000000074505806E-002 "},
      {0.01f, " 9.999999776482582E-003 "},
      {99.96f, " 99.95999908447266 "},
      {123.4f, " 123.4000015258789 "},
      {1e20f, " 1.000000020040877E+020 "},
      {-0.04f, "-3.999999910593033E-002 "},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(FormatPlainNumber(c.value), c.text) << c.value;
}

TEST(FormatPlainNumber, DoublesAndPlacementLimits) {
  // Values from 0.1 up to just below 1E16 are written out; smaller and larger ones take an
  // exponent of at least three digits.
  const PlainCase cases[] = {
      {999999999999999.0, " 999999999999999 "},
      {1e15, " 1000000000000000 "},
      {1000000000000001.0, " 1000000000000001 "},
      {1125899906842624.0, " 1125899906842624 "},
      {9999999999999998.0, " 9999999999999998 "},
      {1e16, " 1E+016 "},
      {1152921504606846976.0, " 1.152921504606847E+018 "},
      {-1e300, "-1E+300 "},
      {12.25, " 12.25 "},
      {0.1, " .1 "},
      {0.09999999999999999, " 9.999999999999999E-002 "},
      {1e-5, " 1E-005 "},
      {1e-300, " 1E-300 "},
      {2.0 / 3.0, " .6666666666666666 "},
      {100.0 / 3.0, " 33.33333333333334 "},
      {0.999999999999999999, " 1 "},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(FormatPlainNumber(c.value), c.text) << c.value;
}

TEST(FormatPlainNumber, TiesAtTheSixteenthDigitGoToEven) {
  // These values have 17 significant digits ending in 5, so they lie exactly halfway.
  // 1000000000000001.5 goes up to the even 2 and 1000000000000002.5 goes down to it; rounding
  // halves upward would give 3 for the second.
  const PlainCase cases[] = {
      {1000000000000000.5, " 1000000000000000 "},
      {1000000000000001.5, " 1000000000000002 "},
      {1000000000000002.5, " 1000000000000002 "},
      {-1234567890123456.5, "-1234567890123456 "},
      {0.0010013580322265625, " 1.001358032226562E-003 "},
      {1.1920928955078125e-07, " 1.192092895507812E-007 "},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(FormatPlainNumber(c.value), c.text) << c.value;
}

TEST(FormatPlainNumber, RoundingCarriesIntoANewDigit) {
  // 16 nines round up to a power of ten, whose placement follows the new exponent.
  EXPECT_EQ(FormatPlainNumber(9.9999999999999999e15), " 1E+016 ");
  EXPECT_EQ(FormatPlainNumber(0.099999999999999999), " .1 ");
  EXPECT_EQ(FormatPlainNumber(99.999999999999999), " 100 ");
}

}  // namespace
}  // namespace kaldorex::console
