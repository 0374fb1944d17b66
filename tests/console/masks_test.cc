/*
 * Checks how numbers are laid out in masks, where runs of # are fields and the rest is literal
 * text. FormatUsing returns one piece of text per value, and PrintUsing writes those pieces one
 * after another, deciding for each whether it still fits on the row. Most tests are tables of
 * mask, value and exact text; only the printing tests need a screen.
 */
#include "console/masks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using Pieces = std::vector<std::string>;

struct OneFieldCase {
  // The value is a float and is widened when formatted, so an overflowing field shows the stored
  // digits: 99.96 appears as 99.95999908447266.
  std::string mask;
  float value;
  std::string text;
};

void ExpectFormats(const std::vector<OneFieldCase>& cases) {
  for (const OneFieldCase& c : cases) {
    EXPECT_EQ(FormatUsing(c.mask, {c.value}), Pieces{c.text})
        << "mask \"" << c.mask << "\" value " << c.value;
  }
}

TEST(FormatUsing, WorkedExamples) {
  ExpectFormats({
      {"##.##", 3.456f, " 3.46"},
      {"##.##", 0.0f, " 0.00"},
      {"##.##", -0.5f, "-0.50"},
      {"##.#", 2.25f, " 2.3"},
      {"##.#", -3.01f, "-3.0"},
      {"##.#", 9.96f, "10.0"},
      {"##.#", 99.96f, "%99.95999908447266 "},
      {"##.#", -12.5f, "%-12.5 "},
      {"###.#", 0.95f, "  0.9"},
      {"###.#", 0.04f, "  0.0"},
      {"#####", 123.5f, "  124"},
      {"#####", -1234.0f, "-1234"},
      {"#####", -12345.0f, "%-12345 "},
      {"#.####", 0.5f, "0.5000"},
      {"#.####", -0.5f, "%-.5 "},
      {"##.##", 123.4f, "%123.4000015258789 "},
      {"### Hz", 42.5f, " 43 Hz"},
      {"##.# Ohms", 8.0f, " 8.0 Ohms"},
      {"Vb optimal théorique (20VasQts3.3) : #### L", 57.2f,
       "Vb optimal théorique (20VasQts3.3) :   57 L"},
      {"Surface active de la membrane HP                   Shp = #.#### m²", 0.0201f,
       "Surface active de la membrane HP                   Shp = 0.0201 m²"},
  });
}

// Rounding looks at the decimal digits of the stored value, with a half going away from zero.
// 22.05 is stored just below the half and gives 22.0, while 0.5 is exact and gives 1. A negative
// value that rounds to zero keeps its sign, as in -0.0.
TEST(FormatUsing, RoundingOnTheDecimalText) {
  ExpectFormats({
      {"##.#", 22.05f, "22.0"},  // stored as 22.04999924
      {"##.##", 0.995f, " 1.00"},
      {"##", 0.5f, " 1"},
      {"##", -0.5f, "-1"},
      {"##", 0.4f, " 0"},
      {"#####", 20000.0f, "20000"},
      {"###.#", 999.96f, "%999.9600219726562 "},
      {"####.#", 99.96f, " 100.0"},
      {"#.#", 9.96f, "%9.960000038146973 "},
      {"##.#", -9.96f, "%-9.960000038146973 "},
      {"##.#", -0.04f, "-0.0"},
      {"##.#", -0.0001f, "-0.0"},
  });
}

// Small values whose plain form has an exponent must still land in the right decimal places:
// 6.25E-002 becomes 0.0625. 1e20 has too many digits for ### and overflows in exponent form.
TEST(FormatUsing, ExponentFormValuesAreShiftedToPlainDigits) {
  ExpectFormats({
      {"##.####", 0.0625f, " 0.0625"},
      {"#.##", 0.001f, "0.00"},
      {"#.##", 0.005f, "0.00"},  // stored as 4.999999888241291E-003
      {"#.##", 0.025f, "0.03"},  // 2.500000037252903E-002
      {"#####", 1e-7f, "    0"},
      {"###", 1e20f, "%1.000000020040877E+020 "},
      {"#.###", 0.0625f, "0.063"},
  });
}

// With no # before the point the leading zero is dropped, giving .50. There is no place for a
// digit or a sign either, so 1.5 and -0.5 both overflow.
TEST(FormatUsing, FieldWithoutIntegerPositions) {
  ExpectFormats({
      {".##", 0.5f, ".50"},
      {".##", 1.5f, "%1.5 "},
      {".##", -0.5f, "%-.5 "},
      {"x.## y", 0.25f, "x.25 y"},
  });
}

// A point belongs to a field only when a # comes right after it. In "##. cm" the field is two
// digits wide and the point is printed as text.
TEST(FormatUsing, PointNotFollowedByHashIsLiteral) {
  ExpectFormats({
      {"Vol. d'air ##.#", 1.5f, "Vol. d'air  1.5"},
      {"##.", 5.0f, " 5."},
      {"##. cm", 5.0f, " 5. cm"},
      {"(20VasQts3.3) ##", 7.0f, "(20VasQts3.3)  7"},
      {"a.b ## c.", 12.0f, "a.b 12 c."},
  });
}

TEST(FormatUsing, OneFieldMasksOfTheProgram) {
  ExpectFormats({
      {"#####", 12.0f, "   12"},
      {" ####", 12.0f, "   12"},
      {"####.#", 12.0f, "  12.0"},
      {"## Hz", 50.0f, "50 Hz"},
      {" ## Hz", 50.0f, " 50 Hz"},
      {"## g", 5.0f, " 5 g"},
      {"##.# cm", 5.25f, " 5.3 cm"},
      {"L1=##.##mH", 1.234f, "L1= 1.23mH"},
      {"C1=###.#µF", 22.05f, "C1= 22.0µF"},
      {"Masse mobile de l'équipage                         Mms = #.### kg", 0.0123f,
       "Masse mobile de l'équipage                         Mms = 0.012 kg"},
  });
}

// A piece ends where the next field starts: the first holds the opening text, its field and the
// text up to the second field, and the last takes the closing text. Joined together, the pieces
// give the whole line.
TEST(FormatUsing, SeveralFieldsGiveOnePieceEach) {
  struct Case {
    std::string mask;
    std::vector<double> values;
    Pieces pieces;
  };
  const Case cases[] = {
      {"L2=##.##mH   C3=###.#µF", {1.234f, 22.05f}, {"L2= 1.23mH   C3=", " 22.0µF"}},
      {"##.##       ###.#", {1.5f, 2.25f}, {" 1.50       ", "  2.3"}},
      {"       C1=###.#µF                   L2=##.##mH",
       {4.7f, 0.33f},
       {"       C1=  4.7µF                   L2=", " 0.33mH"}},
      {"L11=##.##mH  L12=##.##mH     C21=##.##µF  C22=###.#µF",
       {1.0f, 2.5f, 10.25f, 100.0f},
       {"L11= 1.00mH  L12=", " 2.50mH     C21=", "10.25µF  C22=", "100.0µF"}},
      {"Hauteur extérieure possible      minimale : ###.# cm   maximale : ###.# cm",
       {40.0f, 120.55f},
       {"Hauteur extérieure possible      minimale :  40.0 cm   maximale : ",
        "120.6 cm"}},  // 120.5500030517578
      {"Face avant et face arrière         ###.# X ###.#",
       {30.0f, 45.25f},
       {"Face avant et face arrière          30.0 X ", " 45.3"}},
      // An overflowing field pushes its own trailing text to the right only.
      {"L2=##.##mH   C3=###.#µF", {123.4f, 22.05f}, {"L2=%123.4000015258789 mH   C3=", " 22.0µF"}},
      {"Mettre en série sur le médium C=###.# µF  et L=##.## mH",
       {1500.0f, 0.5f},
       {"Mettre en série sur le médium C=%1500  µF  et L=", " 0.50 mH"}},
  };
  // The values are passed as written-out lists, so only cases with two or four values are
  // formatted; any other count leaves the result empty and fails.
  for (const Case& c : cases) {
    std::vector<std::string> got;
    if (c.values.size() == 2) got = FormatUsing(c.mask, {c.values[0], c.values[1]});
    if (c.values.size() == 4) {
      got = FormatUsing(c.mask, {c.values[0], c.values[1], c.values[2], c.values[3]});
    }
    EXPECT_EQ(got, c.pieces) << "mask \"" << c.mask << "\"";
  }
}

// When the fields run out the mask begins again with its literal text, so "x=## " with two values
// prints "x=" twice.
TEST(FormatUsing, MoreValuesThanFieldsStartTheMaskAgain) {
  EXPECT_EQ(FormatUsing("##.#", {1.0, 2.0}), (Pieces{" 1.0", " 2.0"}));
  EXPECT_EQ(FormatUsing("x=## ", {1.0, 2.0}), (Pieces{"x= 1 ", "x= 2 "}));
}

TEST(PrintUsing, EachPieceHasItsOwnFitRule) {
  testing::HeadlessConsole c;
  c.screen.MoveCursor(3, 60);
  // "L2= 1.23mH   C3=" fits in columns 60-75, " 22.0µF" (7) does not: it starts row 4.
  PrintUsing(c.screen, "L2=##.##mH   C3=###.#µF", {1.234f, 22.05f}, true);
  EXPECT_EQ(c.At(3, 60, 16), "L2= 1.23mH   C3=");
  EXPECT_EQ(c.At(3, 76, 5), "     ");
  EXPECT_EQ(c.At(4, 1, 7), " 22.0µF");
  // The last argument ends the line, so from row 4, where the second piece went, the cursor moves
  // to the start of row 5.
  EXPECT_EQ(c.screen.CursorRow(), 5);
  EXPECT_EQ(c.screen.CursorColumn(), 1);
}

TEST(PrintUsing, WithoutEndLineTheCursorStaysAfterTheLastPiece) {
  testing::HeadlessConsole c;
  c.screen.MoveCursor(7, 41);
  PrintUsing(c.screen, "##.#", {12.5f});
  EXPECT_EQ(c.At(7, 41, 4), "12.5");
  EXPECT_EQ(c.screen.CursorRow(), 7);
  // Four cells from column 41 fill 41-44, which leaves the cursor in 45.
  EXPECT_EQ(c.screen.CursorColumn(), 45);
}

}  // namespace
}  // namespace kaldorex::console
