/*
 * Checks the two waits that show a green prompt on row 25 and go on when the space bar comes: one
 * then clears the screen, the other leaves it as it is. RunUntilIdle tells the outcomes apart:
 * true while the wait still wants a key, false once it has returned.
 */
#include "console/waits.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;

// The colors expected after either prompt, so that its green does not carry over into later
// output.
const ColorAttribute kPlain{kLightGrey, kBlack, false};

TEST(WaitSpaceNextPage, PromptThenOnlyTheSpaceBarClearsTheScreen) {
  HeadlessConsole c;
  c.screen.MoveCursor(3, 1);
  c.screen.PrintText("page");
  // None of these four keys is a space, so the wait takes them and goes on, with the page still
  // shown.
  c.platform.Type("a").Key(testing::kEnter).Key(testing::kLeft).Type("1");
  EXPECT_TRUE(c.RunUntilIdle([&] { WaitSpaceNextPage(c.screen); }));
  EXPECT_DOUBLE_EQ(c.platform.Clock(), 0.1);
  EXPECT_EQ(c.At(25, 54, 22), ".../... = barre espace");
  EXPECT_EQ(c.screen.Cell(25, 54).color.foreground, kGreen);
  EXPECT_EQ(c.screen.Cell(25, 75).color.foreground, kGreen);
  EXPECT_EQ(c.screen.CurrentColor(), kPlain);
  EXPECT_EQ(c.At(3, 1, 4), "page");

  c.platform.Type(" x");
  EXPECT_FALSE(c.RunUntilIdle([&] { WaitSpaceNextPage(c.screen); }));
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(c.Trimmed(r), "") << "row " << r;
  EXPECT_EQ(c.screen.PollKey(), console::Key::Character('x')) << "keys after the space stay queued";
}

TEST(WaitSpaceNextPage, ASpaceTypedAheadEndsTheWaitAtOnce) {
  HeadlessConsole c;
  c.platform.Type(" ");
  EXPECT_FALSE(c.RunUntilIdle([&] { WaitSpaceNextPage(c.screen); }));
  EXPECT_TRUE(c.platform.ScriptEmpty());
}

TEST(WaitSpaceLastPage, PromptPauseAndNothingCleared) {
  HeadlessConsole c;
  c.screen.MoveCursor(3, 1);
  c.screen.PrintText("page");
  // The first two keys are taken without effect and the space ends the wait, with 0.5 seconds on
  // the clock.
  c.platform.Type("q").Key(testing::kEsc).Type(" ");
  EXPECT_FALSE(c.RunUntilIdle([&] { WaitSpaceLastPage(c.screen); }));
  EXPECT_DOUBLE_EQ(c.platform.Clock(), 0.5);
  EXPECT_EQ(c.At(25, 64, 16), "barre espace ...");
  EXPECT_EQ(c.screen.Cell(25, 64).color.foreground, kGreen);
  EXPECT_EQ(c.screen.Cell(25, 79).color.foreground, kGreen);
  EXPECT_EQ(c.screen.CurrentColor(), kPlain);
  EXPECT_EQ(c.At(3, 1, 4), "page");
  EXPECT_FALSE(c.screen.KeyWaiting());
}

TEST(WaitSpaceLastPage, OtherKeysKeepWaiting) {
  HeadlessConsole c;
  c.platform.Type("abc1").Key(testing::kF1);
  EXPECT_TRUE(c.RunUntilIdle([&] { WaitSpaceLastPage(c.screen); }));
  EXPECT_TRUE(c.platform.ScriptEmpty());
}

}  // namespace
}  // namespace kaldorex::console
