// The cabinet screens with entries longer than their place, and a chosen
// volume whose S rounds up to 100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabinet/cut_sizes_screen.h"
#include "cabinet/driver_in_cabinet_screen.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

// A visit with an empty memory of its own.
const testing::ScreenFunction kVisitWithoutMemory = DriverInCabinetScreen;

using testing::HeadlessConsole;
using testing::ScreenRun;

TEST(CutSizesScreen, LongRefusedDiameterLeavesNothingOnTheNextRows) {
  HeadlessConsole c;
  testing::RunTyped(c, {std::string(120, '1')}, CutSizesScreen);
  EXPECT_EQ(c.Trimmed(8), "    Diamètre de découpe du HP (cm)?");
  EXPECT_EQ(c.Trimmed(9), "");
  EXPECT_EQ(c.Trimmed(10), "");

  // The next question then starts on a clean row.
  HeadlessConsole d;
  testing::RunTyped(d, {std::string(120, '1'), "20"}, CutSizesScreen);
  EXPECT_EQ(d.Trimmed(9), "    Volume intérieur de l'enceinte souhaité (L) ?");
}

struct Visit : ScreenRun {
  explicit Visit(const std::vector<std::string>& lines) : ScreenRun(kVisitWithoutMemory, lines) {}
};

TEST(DriverInCabinetScreen, LongRefusedChosenVolumeIsWipedWhole) {
  Visit v({"Test HP 21", "20", "40", "0.4", "50"});
  v.Keys("1").Lines({std::string(40, '5')});
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.At(17, 49, 22), "║  V choisi ?        ║");
  EXPECT_EQ(v.c.At(17, 71, 10), "          ");
  // The 22 cells it wrapped onto row 18 are blank; the rest of the row stays.
  EXPECT_EQ(v.c.At(18, 1, 22), std::string(22, ' '));
  EXPECT_EQ(v.c.At(18, 23, 13), "   71      79");
  EXPECT_EQ(v.c.At(18, 71, 10), "          ");
}

// A brand of 200 letters wraps onto rows 3 and 4; once read, only row 2
// keeps it, and the next question finds a clean row 3.
TEST(DriverInCabinetScreen, LongBrandKeepsToItsRow) {
  Visit v({std::string(200, 'b'), "20"});
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.At(2, 19, 20), std::string(20, 'b'));
  EXPECT_EQ(v.c.Trimmed(3), "Fréq. résonance (Hz)  Fr=?");
  EXPECT_EQ(v.c.Trimmed(4), "");
}

// S just under 100 would show as "100.0" and push the second S onto row 8.
TEST(DriverInCabinetScreen, CoefficientRoundingToHundredShowsOverHundred) {
  const struct {
    const char* volume;
    const char* shown;
  } cases[] = {
      {"9.99", "99.9"},   // still below the edge
      {"9.996", ">100"},  // S = 99.96, shown as 100.0 by the mask
      {"10.1", ">100"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.volume);
    Visit v({"x", "17", "40", "0.1", "10"});
    v.Keys("1").Lines({k.volume});
    ASSERT_TRUE(v.Run());
    EXPECT_EQ(v.c.At(7, 41, 4), k.shown);
    EXPECT_EQ(v.c.At(7, 66, 4), k.shown);
    EXPECT_EQ(v.c.Trimmed(8).substr(0, 16), "Volume Vb    (L)");
    EXPECT_EQ(v.c.Row(7).find("000"), std::string::npos) << v.c.Row(7);
  }
}

}  // namespace
}  // namespace kaldorex::cabinet
