/*
 * Checks how the scripted platform stops code that would otherwise run forever: waiting for a key
 * the script lacks ends the run as idle, polling without a pause throws BusyPolling, and a
 * scripted break throws ProgramExit.
 */
#include "support/headless_platform.h"

#include <gtest/gtest.h>

namespace kaldorex::testing {
namespace {

TEST(HeadlessPlatform, WaitingForAKeyTheScriptLacksStopsAtOnce) {
  HeadlessConsole c;
  c.platform.Type("a");
  EXPECT_TRUE(c.RunUntilIdle([&] {
    for (;;) {
      c.screen.WaitForKey();
      c.screen.PollKey();
    }
  }));
  EXPECT_EQ(c.platform.KeysDelivered(), 1u);
}

TEST(HeadlessPlatform, APollingLoopWithPausesCountsAsWaiting) {
  HeadlessConsole c;
  EXPECT_TRUE(c.RunUntilIdle([&] {
    while (!c.screen.KeyWaiting()) c.screen.Pause(0.1);
  }));
}

TEST(HeadlessPlatform, ABusyPollingLoopFailsInsteadOfHanging) {
  HeadlessConsole c;
  EXPECT_THROW(c.RunUntilIdle([&] {
    while (!c.screen.PollKey()) {
    }
  }),
               BusyPolling);
}

TEST(HeadlessPlatform, ABreakCountsOnceTheKeysBeforeItAreDelivered) {
  HeadlessConsole c;
  c.platform.Type("1").Break().Type("2");
  // The "1" queued ahead of the break is not yet taken, so printing still works here.
  c.screen.PrintText("still running");
  EXPECT_EQ(c.screen.PollKey(), console::Key::Character('1'));
  EXPECT_THROW(c.screen.PrintText("x"), ProgramExit);
}

}  // namespace
}  // namespace kaldorex::testing
