#include <gtest/gtest.h>

#include <iostream>

#include "reliability/checked_run.h"

namespace kaldorex::reliability {
namespace {

using console::Screen;

// A short storm: every rule after every key, and the way back to the main
// menu from wherever each run of keys stopped.
TEST(KeyStormTest, RandomKeysKeepEveryRule) {
  const StormReport report = RunStorm(20240607, 30000);
  EXPECT_EQ(report.failure, "");
  std::cout << report.randomKeys << " random keys, " << report.wayOutKeys
            << " keys on the way back, " << report.runs << " runs, most device calls for one key "
            << report.mostCallsPerKey << "\nscreens run:\n"
            << DescribeScreens(report);
  // The weights of the storm are meant to reach the deep screens.
  for (Screen screen :
       {Screen::kDriverInCabinet, Screen::kCutSizes, Screen::kVentMenu, Screen::kFilterMenu,
        Screen::kTwoWayFilter, Screen::kThreeWayFilter, Screen::kMediumFiller,
        Screen::kImpedanceCompensation, Screen::kAttenuation, Screen::kDriverMeasurement,
        Screen::kFormularyMenu, Screen::kFormularyTopic, Screen::kAbout}) {
    EXPECT_TRUE(report.screensRun.count(screen)) << "never reached: " << static_cast<int>(screen);
  }
}

// Ctrl+C at any time ends the program with status 0 and breaks no rule.
TEST(KeyStormTest, BreakKeyAtRandomPointsEndsCleanly) {
  std::mt19937_64 random(7);
  for (int run = 0; run < 60; ++run) {
    const std::size_t breakAt = random() % 400;
    std::size_t typed = 0;
    RunHooks hooks;
    hooks.breakNow = [&] { return typed == breakAt; };
    const CheckedRun result = RunChecked(
        [&]() -> std::optional<console::Key> {
          if (++typed > breakAt + 3000) return std::nullopt;
          return RandomKey(random);
        },
        hooks);
    EXPECT_EQ(result.failure, "") << "run " << run;
    EXPECT_TRUE(result.quit) << "run " << run << ": the break key did not end the program";
  }
}

}  // namespace
}  // namespace kaldorex::reliability
