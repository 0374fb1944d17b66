/*
 * Checks the formulas behind the driver-in-cabinet tables by comparing formatted cells, so a
 * result must be right after the rounding and column width a user sees. Most cases start from one
 * example driver: a volume is derived from a coefficient S or chosen directly, a tuning or closed
 * box is computed from it, and CellsOf turns that into strings for ExpectCells. Blanked vents,
 * missing closed boxes and the limits of the masks have their own tests. The last test compares
 * stored floats directly, because formatting would hide a change in the order of operations. The
 * tests share no mutable state and can run in any order.
 */
#include "cabinet/driver_in_cabinet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acoustics/stored.h"
#include "console/masks.h"

namespace kaldorex::cabinet {
namespace {

// Padding is part of the result: the mask fixes the width, so expected strings must keep their
// leading spaces.
std::string Cell(std::string_view mask, double value) {
  return console::FormatUsing(mask, {value})[0];
}

// A vent cell as the screen leaves it.
std::string VentCell(float length) {
  // The blank has six spaces, the width of "####.#", so an omitted length still fills its column.
  return VentCellBlank(length) ? "      " : Cell("####.#", length);
}

// The driver of the worked example: Fr = 40 Hz, Qts = 0.4, Vas = 50 L.
struct Driver {
  float Fr = 40;
  float Qts = 0.4f;
  // The formulas take volumes in cubic metres, so 50 L is held as 0.05; the cells multiply by 1000
  // to get litres back.
  float Vas = acoustics::LitresToCubicMetres(50);
};

struct ColumnCells {
  std::string volume, F3, Fb, vent44, vent69, vent94;
};

ColumnCells CellsOf(const BassReflexTuning& t) {
  // Widening before the multiplication keeps the product in double, leaving the mask as the only
  // rounding to litres.
  return {Cell(" ####", 1000 * static_cast<double>(t.Vb)),
          Cell("#####", t.F3),
          Cell("#####", t.Fb),
          VentCell(VentLength(0.044f, t.Vb, t.Fb)),
          VentCell(VentLength(0.069f, t.Vb, t.Fb)),
          VentCell(VentLength(0.094f, t.Vb, t.Fb))};
}

// Comparing field by field makes a failure name the column that differs.
void ExpectCells(const ColumnCells& actual, const ColumnCells& expected) {
  EXPECT_EQ(actual.volume, expected.volume);
  EXPECT_EQ(actual.F3, expected.F3);
  EXPECT_EQ(actual.Fb, expected.Fb);
  EXPECT_EQ(actual.vent44, expected.vent44);
  EXPECT_EQ(actual.vent69, expected.vent69);
  EXPECT_EQ(actual.vent94, expected.vent94);
}

TEST(DriverInCabinetFormulas, OptimalVolumeOfTheExample) {
  Driver d;
  // With Vas = 0.05 this is 1.0 × 0.4^3.3 = 0.0486 m³, shown as 49 L.
  EXPECT_EQ(Cell("#### L", 1000 * static_cast<double>(OptimalVolume(d.Vas, d.Qts))), "  49 L");
}

TEST(DriverInCabinetFormulas, StandardBassReflexColumnsOfTheExample) {
  Driver d;
  const struct {
    const char* name;
    float S;
    bool rigorous;
    ColumnCells cells;
  } cases[] = {
      {"simplified 5.7", 5.7f, false, {"   46", "   42", "   39", "   3.3", "  10.9", "  22.8"}},
      {"simplified 8", 8.0f, false, {"   64", "   35", "   39", "      ", "   6.3", "  14.2"}},
      {"rigorous 5.7", 5.7f, true, {"   46", "   42", "   41", "      ", "   9.3", "  19.7"}},
      {"rigorous 8", 8.0f, true, {"   64", "   36", "   37", "      ", "   7.6", "  16.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The volume is S × Vas × Qts²: 5.7 × 0.05 × 0.16 = 0.0456 m³, shown as 46 L, and S = 8 gives
    // 64 L. Both tunings start from this same Vb, so their volume cells agree.
    const float Vb = StandardVolume(c.S, d.Vas, d.Qts);
    ExpectCells(CellsOf(c.rigorous ? RigorousTuning(Vb, d.Fr, d.Vas)
                                   : SimplifiedTuning(Vb, d.Fr, d.Qts, d.Vas)),
                c.cells);
  }
}

// The D = 4.4 cm vents left blank in the example are real lengths below 3 cm.
TEST(DriverInCabinetFormulas, ShortVentsAreComputedThenBlanked) {
  Driver d;
  const struct {
    const char* name;
    float S;
    bool rigorous;
    const char* length;
  } cases[] = {
      {"simplified 8", 8.0f, false, " 1.4"},
      {"rigorous 5.7", 5.7f, true, " 2.6"},
      {"rigorous 8", 8.0f, true, " 1.9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float Vb = StandardVolume(c.S, d.Vas, d.Qts);
    const BassReflexTuning t =
        c.rigorous ? RigorousTuning(Vb, d.Fr, d.Vas) : SimplifiedTuning(Vb, d.Fr, d.Qts, d.Vas);
    const float L = VentLength(0.044f, t.Vb, t.Fb);
    // Formatting the length directly, without VentCell, shows that a real value lies behind the
    // blank and not the 0 used for overlong vents.
    EXPECT_EQ(Cell("##.#", L), c.length);
    EXPECT_TRUE(VentCellBlank(L));
  }
}

TEST(DriverInCabinetFormulas, VentCellLimits) {
  EXPECT_TRUE(VentCellBlank(2.99f));
  EXPECT_FALSE(VentCellBlank(3.0f));
  EXPECT_TRUE(VentCellBlank(-6.8f));  // the end correction exceeds the Helmholtz length
  EXPECT_TRUE(VentCellBlank(0));      // what a length above 9999.9 cm becomes
  EXPECT_EQ(VentCell(3.0f), "   3.0");
}

// Around 9999.9 cm: the longest length kept shows in full; the next one is
// dropped to 0 and its cell is blank, never an overflowing number.
TEST(DriverInCabinetFormulas, VentLengthAboveTheLimitBecomesZero) {
  const float D = 0.094f, Fb = 20;
  // The length falls as the volume grows: bisect on the float volumes.
  float shortVb = 0.001f, longVb = 1e-6f;
  // These two checks establish the bracket the bisection relies on: one volume whose length is
  // dropped to 0, and one whose length is kept.
  ASSERT_EQ(VentLength(D, longVb, Fb), 0);
  ASSERT_GT(VentLength(D, shortVb, Fb), 3);
  // Each pass keeps longVb on the dropped side and shortVb on the kept side, until no float lies
  // between them.
  while (std::nextafter(longVb, shortVb) != shortVb) {
    const float mid = static_cast<float>((static_cast<double>(longVb) + shortVb) / 2);
    // A midpoint that rounds back to an end would leave the bracket unchanged and the loop would
    // never finish.
    if (mid == longVb || mid == shortVb) break;
    (VentLength(D, mid, Fb) == 0 ? longVb : shortVb) = mid;
  }
  const float kept = VentLength(D, shortVb, Fb);
  EXPECT_LE(kept, 9999.9);
  // A kept length this close to 9999.9 shows that the cut falls at the limit and not well before
  // it.
  EXPECT_GT(kept, 9999.0f);
  EXPECT_EQ(VentCell(kept), "9999.9");
  EXPECT_EQ(VentLength(D, longVb, Fb), 0);
  EXPECT_EQ(VentCell(VentLength(D, longVb, Fb)), "      ");
}

TEST(DriverInCabinetFormulas, EveryVentBlankForTheSmallestVolumeAndLowestTuning) {
  const float Fr = 10, Qts = 2, Vas = acoustics::LitresToCubicMetres(0.05f);
  for (float S : {5.7f, 8.0f}) {
    // Vb is only 1.14 L for S = 5.7 (5.7 × 0.00005 × 4), and the simplified Fb is 10 × 0.39 / 2 =
    // 1.95 Hz. So low a tuning needs a vent beyond the length limit.
    const float Vb = StandardVolume(S, Vas, Qts);
    for (const BassReflexTuning& t :
         {SimplifiedTuning(Vb, Fr, Qts, Vas), RigorousTuning(Vb, Fr, Vas)}) {
      for (float D : {0.044f, 0.069f, 0.094f}) {
        SCOPED_TRACE(testing::Message() << "S=" << S << " Fb=" << t.Fb << " D=" << D);
        EXPECT_EQ(VentLength(D, t.Vb, t.Fb), 0);
        EXPECT_EQ(VentCell(VentLength(D, t.Vb, t.Fb)), "      ");
      }
    }
  }
}

struct ClosedCells {
  std::string Vc, F3, Fc, level, damped;
};

ClosedCells CellsOf(const ClosedBox& box) {
  const double Vc = box.Vc;
  // The damped volume is 1.2 times Vc, taken before rounding: 9.5 L shows as 10 and 11, whereas
  // 1.2 × 10 would show 12.
  return {Cell(" ####", 1000 * Vc), Cell("#####", box.F3), Cell("#####", box.Fc),
          Cell("####.#", box.level), Cell(" ####", 1200 * Vc)};
}

void ExpectCells(const ClosedCells& actual, const ClosedCells& expected) {
  EXPECT_EQ(actual.Vc, expected.Vc);
  EXPECT_EQ(actual.F3, expected.F3);
  EXPECT_EQ(actual.Fc, expected.Fc);
  EXPECT_EQ(actual.level, expected.level);
  EXPECT_EQ(actual.damped, expected.damped);
}

TEST(DriverInCabinetFormulas, StandardClosedBoxColumnsOfTheExample) {
  Driver d;
  const auto butterworth = ClosedBoxForQtc(0.7071f, d.Fr, d.Qts, d.Vas);
  // The result is optional, so the test must stop here if it is empty; dereferencing it below
  // would be undefined.
  ASSERT_TRUE(butterworth);
  ExpectCells(CellsOf(*butterworth), {"   24", "   71", "   71", "  -3.0", "   28"});
  const auto critical = ClosedBoxForQtc(1.0f, d.Fr, d.Qts, d.Vas);
  ASSERT_TRUE(critical);
  ExpectCells(CellsOf(*critical), {"   10", "   79", "  100", "   0.0", "   11"});
}

TEST(DriverInCabinetFormulas, NoStandardClosedBoxAtOrBelowTheDriverQts) {
  const struct {
    float Qts;
    bool butterworth;
    bool critical;
  } cases[] = {
      {0.8f, false, true}, {0.7071f, false, true},  // equal: no volume gives it
      {0.7f, true, true},  {1.0f, false, false},   {2.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Qts=" << c.Qts);
    // Qtc must be strictly above Qts, since the box's air can only raise it; equality would take
    // an infinite volume.
    EXPECT_EQ(ClosedBoxForQtc(0.7071f, 40, c.Qts, 0.05f).has_value(), c.butterworth);
    EXPECT_EQ(ClosedBoxForQtc(1.0f, 40, c.Qts, 0.05f).has_value(), c.critical);
  }
}

TEST(DriverInCabinetFormulas, ChosenVolumeOfFortyLitres) {
  Driver d;
  const float Vb = acoustics::LitresToCubicMetres(40);
  // This inverts StandardVolume: 0.04 / (0.05 × 0.16) = 5.0.
  const float S = ChosenCoefficient(Vb, d.Qts, d.Vas);
  EXPECT_TRUE(CoefficientShown(S));
  EXPECT_EQ(Cell("##.#", S), " 5.0");
  {
    SCOPED_TRACE("simplified");
    ExpectCells(CellsOf(SimplifiedTuning(Vb, d.Fr, d.Qts, d.Vas)),
                {"   40", "   45", "   39", "   4.2", "  13.2", "  26.9"});
  }
  {
    SCOPED_TRACE("rigorous");
    const BassReflexTuning t = RigorousTuning(Vb, d.Fr, d.Vas);
    ExpectCells(CellsOf(t), {"   40", "   44", "   43", "      ", "  10.0", "  21.1"});
    // The D = 4.4 cm cell above is blank because 2.9 cm is just under the 3 cm minimum.
    EXPECT_EQ(Cell("##.#", VentLength(0.044f, t.Vb, t.Fb)), " 2.9");
  }
  const ClosedBox box = ClosedBoxForVolume(Vb, d.Fr, d.Qts, d.Vas);
  // Qtc = 0.4 × √(1 + 50/40) = 0.6, and the same factor of 1.5 raises Fr from 40 to an Fc of 60
  // Hz.
  EXPECT_EQ(Cell("##.#", box.Qtc), " 0.6");
  ExpectCells(CellsOf(box), {"   40", "   73", "   60", "  -4.4", "   48"});
}

TEST(DriverInCabinetFormulas, ChosenVolumeAlwaysHasAClosedBox) {
  // Qts = 1: no standard column, but a volume always gives Qtc above Qts.
  const ClosedBox box = ClosedBoxForVolume(acoustics::LitresToCubicMetres(40), 40, 1, 0.05f);
  // Here Qtc is √(1 + 0.05/0.04) = 1.5.
  EXPECT_GT(box.Qtc, 1);
  EXPECT_EQ(box.Vc, acoustics::LitresToCubicMetres(40));
}

TEST(DriverInCabinetFormulas, CoefficientDisplayLimit) {
  EXPECT_TRUE(CoefficientShown(99.9f));
  EXPECT_FALSE(CoefficientShown(100));
  Driver d;  // 1000 L for this driver is S = 125
  EXPECT_FALSE(
      CoefficientShown(ChosenCoefficient(acoustics::LitresToCubicMetres(1000), d.Qts, d.Vas)));
}

// Every float around the edge: S is shown exactly when its "##.#" cell
// does not overflow, and then shows below 100.
TEST(DriverInCabinetFormulas, CoefficientLimitIsWhereTheMaskOverflows) {
  // Stepping with nextafter visits each float in the range, so the edge cannot fall between two
  // samples.
  for (float S = 99.94f; S <= 99.96f; S = std::nextafter(S, 100.0f)) {
    const std::string cell = Cell("##.#", S);
    // A '%' in the cell marks a number too wide for its mask; 100.0 needs five characters where
    // "##.#" has four.
    ASSERT_EQ(CoefficientShown(S), cell.find('%') == std::string::npos)
        << "S=" << ::testing::PrintToString(S) << " shows " << cell;
  }
  // The float nearest 99.95 lies just below it.
  EXPECT_EQ(Cell("##.#", 99.95f), "99.9");
  EXPECT_TRUE(CoefficientShown(99.95f));
  EXPECT_FALSE(CoefficientShown(std::nextafter(99.95f, 100.0f)));
}

// The display hides float detail; the stored values keep the formulas'
// order and the 32-bit narrowing of each named value.
TEST(DriverInCabinetFormulas, StoredValuesOfTheExample) {
  Driver d;
  EXPECT_FLOAT_EQ(d.Vas, 0.05f);
  EXPECT_FLOAT_EQ(OptimalVolume(d.Vas, d.Qts), static_cast<float>(1.0 * std::pow(0.4f, 3.3)));
  const float Vb = StandardVolume(5.7f, d.Vas, d.Qts);
  // Exact equality fixes the order of the products, computed in double and narrowed once at the
  // end.
  EXPECT_EQ(Vb, static_cast<float>(((static_cast<double>(5.7f) * d.Vas) * d.Qts) * d.Qts));
  const BassReflexTuning s = SimplifiedTuning(Vb, d.Fr, d.Qts, d.Vas);
  EXPECT_EQ(s.Fb, static_cast<float>((40 * 0.39) / static_cast<double>(0.4f)));
  const ClosedBox box = ClosedBoxForQtc(1, d.Fr, d.Qts, d.Vas).value();
  EXPECT_EQ(box.a, -1);
  EXPECT_EQ(box.level, 0);
  // Fr × Qtc / Qts with 0.4f falls slightly under 100 in double; narrowing to 32 bits brings it to
  // exactly 100.
  EXPECT_EQ(box.Fc, 100);
}

}  // namespace
}  // namespace kaldorex::cabinet
