/*
 * Runs the filter menu on a scripted console and checks its drawing, the screen each digit leads
 * to, and its handling of other keys. MenuRun ties the shared ScreenRun helper to this menu: keys
 * go into its console, then Run plays them. Run gives true while the menu still waits for a key
 * and false once it has chosen, and only then is next read. A finished run has left the menu, so
 * each choice gets a new MenuRun.
 */
#include "crossover/filter_menu_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/colors.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using namespace console::colors;

using testing::ExpectForegrounds;
using testing::ForegroundAt;
using testing::HeadlessConsole;

struct MenuRun : testing::ScreenRun {
  MenuRun() : ScreenRun(FilterMenuScreen) {}
};

TEST(FilterMenuScreen, DrawsFramesTitlesAndEntries) {
  MenuRun m;
  ASSERT_TRUE(m.Run());
  const HeadlessConsole& c = m.c;
  // The row number is stored with the text because the table skips rows 12, 14, 16 and 18, so
  // position alone would not give it. Trimmed drops trailing blanks but keeps leading ones, which
  // fixes the left edge of both frames.
  const struct {
    int row;
    std::string text;
  } rows[] = {
      {1, " ╔══════════════════════════════════════════════════════════════════════════╗"},
      {2, " ║                 ***** FILTRES PASSIFS 2 et 3 VOIES *****                 ║"},
      {3, " ║                        pour enceintes acoustiques                        ║"},
      {4, " ╚══════════════════════════════════════════════════════════════════════════╝"},
      {5, ""},
      {6, ""},
      {7, "    ╔════════════════════════════════════════════════════════════════════╗"},
      {8, "    ║                                                                    ║"},
      {9, "    ║         1°) Filtres passifs 2 voies 6,12,18 dB/oct                 ║"},
      {10, "    ║                                                                    ║"},
      {11, "    ║         2°) Filtres passifs 3 voies 6,12    dB/oct                 ║"},
      {13, "    ║         3°) Medium Filler au 1er ordre (Varn)                      ║"},
      {15, "    ║         4°) Compensation d'impédance boomer                        ║"},
      {17, "    ║         5°) Atténuation d'un HP                                    ║"},
      {19, "    ║                                                                    ║"},
      {20, "    ║                                                                    ║"},
      {21, "    ║         6°) --- Retour au menu principal ---                       ║"},
      {22, "    ║                                                                    ║"},
      {23, "    ╚════════════════════════════════════════════════════════════════════╝"},
      {24, ""},
      {25, ""},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(c.Trimmed(row), text) << "row " << row;

  // Samples corners and edges of the frames and the ends of texts rather than whole rows. Columns
  // count screen cells, not bytes, so a frame character counts as one: the outer frame spans
  // columns 2 to 77 and the inner one 5 to 74. The 40-character title starting at column 20
  // therefore ends at 59.
  const std::vector<ForegroundAt> cells = {
      {1, 2, kDarkGrey},    {1, 40, kDarkGrey},   {1, 77, kDarkGrey},   {2, 2, kDarkGrey},
      {4, 77, kDarkGrey},   {2, 20, kCyan},       {2, 59, kCyan},       {3, 27, kCyan},
      {3, 52, kCyan},       {7, 5, kDarkGrey},    {15, 74, kDarkGrey},  {23, 40, kDarkGrey},
      {9, 15, kLightGrey},  {11, 56, kLightGrey}, {13, 15, kLightGrey}, {15, 49, kLightGrey},
      {17, 15, kLightGrey}, {21, 15, kGreen},     {21, 50, kGreen},
  };
  ExpectForegrounds(m.c, cells);
  // The last entry is drawn in green, so this proves that the menu restores the ordinary colour
  // afterwards.
  EXPECT_EQ(c.screen.CurrentColor().foreground, kLightGrey);
}

TEST(FilterMenuScreen, KeysLeadToTheirScreens) {
  const struct {
    std::string key;
    console::Screen next;
  } rows[] = {
      {"1", console::Screen::kTwoWayFilter}, {"2", console::Screen::kThreeWayFilter},
      {"3", console::Screen::kMediumFiller}, {"4", console::Screen::kImpedanceCompensation},
      {"5", console::Screen::kAttenuation},  {"6", console::Screen::kMainMenu},
  };
  for (const auto& row : rows) {
    MenuRun m;
    m.c.platform.Type(row.key);
    // Must stop the test here if the menu is still waiting, since next is dereferenced on the
    // following line.
    ASSERT_FALSE(m.Run()) << row.key;
    EXPECT_EQ(m.next->screen, row.next) << row.key;
  }
}

TEST(FilterMenuScreen, OtherKeysAreIgnored) {
  MenuRun m;
  // Includes 0 and 7, the digits on either side of the valid 1 to 6, as well as Enter, Escape and
  // special keys.
  m.c.platform.Type("0789aZ -.+\r\x1b").Key(testing::kLeft).Key(testing::kF1).Key(testing::kDelete);
  ASSERT_TRUE(m.Run());  // every key taken, still waiting
  EXPECT_TRUE(m.c.platform.ScriptEmpty());
  EXPECT_EQ(m.c.Trimmed(21),
            "    ║         6°) --- Retour au menu principal ---                       ║");
  // Ignored keys are neither echoed nor answered with a message below the frame.
  EXPECT_EQ(m.c.Trimmed(24), "");

  MenuRun then;
  // Three ignored keys must not use up the choice: 9, 7 and x are dropped and 2 is obeyed.
  then.c.platform.Type("97x2");
  ASSERT_FALSE(then.Run());
  EXPECT_EQ(then.next->screen, console::Screen::kThreeWayFilter);
}

// A key typed before the menu is drawn is taken as soon as it polls.
TEST(FilterMenuScreen, DrawsFromAClearedScreen) {
  MenuRun m;
  // Row 24 is one the menu leaves empty, so the old text can vanish only if the screen is cleared,
  // not by being drawn over.
  m.c.screen.MoveCursor(24, 1);
  m.c.screen.PrintText("left over");
  m.c.platform.Type("6");
  ASSERT_FALSE(m.Run());
  EXPECT_EQ(m.c.Trimmed(24), "");
  EXPECT_EQ(m.next->screen, console::Screen::kMainMenu);
}

}  // namespace
}  // namespace kaldorex::crossover
