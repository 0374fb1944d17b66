// Cases chosen where a slip in the arithmetic changes what the user reads:
// a ratio far from 1, and a stored value sitting on a rounding edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acoustics/stored.h"
#include "cabinet/driver_in_cabinet.h"
#include "cabinet/driver_in_cabinet_screen.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

// A visit with an empty memory of its own.
const testing::ScreenFunction kVisitWithoutMemory = DriverInCabinetScreen;

// With Vas/Vb = 4.4 the exponents tell: r^0.44 gives F3 191.9 where 0.45
// would give 194.8, and r^0.31 gives Fb 158.3.
TEST(RigorousTuning, ExponentsShowFarFromARatioOfOne) {
  const float Vas = acoustics::LitresToCubicMetres(44);
  const float Vb = acoustics::LitresToCubicMetres(10);
  const BassReflexTuning t = RigorousTuning(Vb, 100, Vas);
  EXPECT_NEAR(t.F3, 191.92, 0.01);
  EXPECT_NEAR(t.Fb, 158.30, 0.01);
}

// Vas/Vb stored as a float gives an F3 of exactly 557.5, which the mask
// rounds up; kept in double it would be 557.49994 and show 557.
TEST(RigorousTuning, RatioIsStoredBeforeThePower) {
  const float Vas = acoustics::LitresToCubicMetres(498.79f);
  const float Vb = acoustics::LitresToCubicMetres(307);
  EXPECT_EQ(RigorousTuning(Vb, 450.3f, Vas).F3, 557.5f);

  testing::ScreenRun v(kVisitWithoutMemory, {"x", "20", "450.3", "1.59", "498.79"});
  v.Keys("1").Lines({"307"});
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.At(9, 64, 5), "  558");
}

}  // namespace
}  // namespace kaldorex::cabinet
