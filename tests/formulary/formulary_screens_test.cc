/*
 * Drives the formulary menu and its topic pages with scripted keys on a headless console, then
 * checks the text, the colours and the screen that comes next. A run ends in one of two ways: the
 * script is used up while the screen still waits for a key, or the screen function returns the
 * next screen. Keys must therefore be typed before the run starts, and the next screen may be read
 * only after a run that returned false. Each run has its own console, so nothing carries over
 * between cases.
 */
#include "formulary/formulary_screens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/colors.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::formulary {
namespace {

using namespace console::colors;

using testing::ExpectForegrounds;
using testing::ForegroundAt;
using testing::HeadlessConsole;

int Fg(const HeadlessConsole& c, int row, int column) {
  return c.screen.Cell(row, column).color.foreground;
}

// Runs the menu with the same convention as TopicRun: true while it still waits, false once it has
// chosen the next screen.
struct MenuRun : testing::ScreenRun {
  MenuRun() : ScreenRun(FormularyMenuScreen) {}
};

// One topic on its own console. The next screen stays empty unless the topic function returns, so
// test the result of Run before reading it.
struct TopicRun {
  HeadlessConsole c;
  std::optional<console::ScreenId> next;

  // The lambda assigns the next screen only when the topic function comes back. True means that
  // the keys ran out during a wait and the page on screen can be examined.
  bool Run(int topic) {
    return c.RunUntilIdle([&] { next = FormularyTopicScreen(c.screen, topic); });
  }
};

TEST(FormularyMenuScreen, DrawsFramesTitleAndEntries) {
  MenuRun m;
  // Row 24 lies below the menu frame, so this text would survive if the menu drew without clearing
  // first. The table expects that row to be empty.
  m.c.screen.MoveCursor(24, 1);
  m.c.screen.PrintText("left over");
  ASSERT_TRUE(m.Run());
  const HeadlessConsole& c = m.c;
  const struct {
    int row;
    std::string text;
  } rows[] = {
      {1, "       ╔═══════════════════════════════════════════════════════╗"},
      {2, "       ║  Petit formulaire à l'usage des bricoleurs curieux    ║"},
      {3, "       ╚═══════════════════════════════════════════════════════╝"},
      {4, ""},
      {5, "     ╔═══════════════════════════════════════════════════════════╗"},
      {6, "     ║ 1)   Le son : aspect physique                             ║"},
      {7, "     ║                                                           ║"},
      {8, "     ║ 2)   Influence de la pièce, éléments d'ac. architecturale ║"},
      {9, "     ║                                                           ║"},
      {10, "     ║ 3)   Perception physiologique, aspect musical             ║"},
      {11, "     ║                                                           ║"},
      {12, "     ║ 4)   Le Haut-Parleur électrodynamique                     ║"},
      {13, "     ║                                                           ║"},
      {14, "     ║ 5)   Règles générales de fabrication des enceintes        ║"},
      {15, "     ║                                                           ║"},
      {16, "     ║ 6)   Enceintes closes, mesures usuelles                   ║"},
      {17, "     ║                                                           ║"},
      {18, "     ║ 7)   Calcul d'évents, enceintes bass reflex               ║"},
      {19, "     ║                                                           ║"},
      {20, "     ║ 8)   Le filtrage passif en 2 et 3 voies                   ║"},
      {21, "     ║                                                           ║"},
      {22, "     ║ 9)   Retour au menu principal du programme kaldorex       ║"},
      {23, "     ╚═══════════════════════════════════════════════════════════╝"},
      {24, ""},
      {25, ""},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(c.Trimmed(row), text) << "row " << row;

  // Samples of each coloured part: the title frame in dark grey around a light blue title, the
  // menu frame in light red, the topics in cyan and the way back in green.
  const std::vector<ForegroundAt> cells = {
      {1, 8, kDarkGrey},   {1, 64, kDarkGrey},  {2, 8, kDarkGrey}, {3, 40, kDarkGrey},
      {2, 11, kLightBlue}, {2, 59, kLightBlue}, {5, 6, kLightRed}, {14, 66, kLightRed},
      {23, 30, kLightRed}, {6, 8, kCyan},       {8, 63, kCyan},    {12, 8, kCyan},
      {20, 46, kCyan},     {22, 8, kGreen},     {22, 58, kGreen},
  };
  ExpectForegrounds(c, cells);
  // The menu must not leave its last drawing colour set for whatever prints next.
  EXPECT_EQ(c.screen.CurrentColor().foreground, kLightGrey);
}

TEST(FormularyMenuScreen, KeysOneToEightOpenTheirTopicAndNineTheMainMenu) {
  for (int key = 1; key <= 9; ++key) {
    MenuRun m;
    m.c.platform.Type(std::to_string(key));
    ASSERT_FALSE(m.Run()) << key;
    // Keys 1 to 8 carry their own number as the topic, while 9 goes to a screen that needs none.
    const console::ScreenId expected =
        key == 9 ? console::ScreenId{console::Screen::kMainMenu}
                 : console::ScreenId{console::Screen::kFormularyTopic, key};
    EXPECT_EQ(*m.next, expected) << key;
  }
}

TEST(FormularyMenuScreen, OtherKeysAreIgnored) {
  MenuRun m;
  // Covers the digit just below the valid range, letters, punctuation, Enter, Escape and keys that
  // produce no character.
  m.c.platform.Type("0aZ -.+\r\x1b").Key(testing::kLeft).Key(testing::kF1).Key(testing::kDelete);
  ASSERT_TRUE(m.Run());  // every key taken, still waiting
  EXPECT_TRUE(m.c.platform.ScriptEmpty());
  EXPECT_EQ(m.c.Trimmed(22), "     ║ 9)   Retour au menu principal du programme kaldorex       ║");
  EXPECT_EQ(m.c.Trimmed(25), "");

  MenuRun then;
  // Ignored keys must be consumed, not block the queue: the 7 behind them still opens its topic.
  then.c.platform.Type("0x \r7");
  ASSERT_FALSE(then.Run());
  EXPECT_EQ(*then.next, (console::ScreenId{console::Screen::kFormularyTopic, 7}));
}

// The pages end in one of two prompts: this one when another page follows, the next when the space
// bar leads back to the menu.
constexpr const char* kNextPagePrompt = ".../... = barre espace";
constexpr const char* kToFormularyPrompt = "barre espace ...";

// Row 25 holds only the wait prompt of the page, in green.
void ExpectPrompt(const HeadlessConsole& c, bool lastPage) {
  // The blanks fix the column as well as the text. 63 blanks and 16 characters fill columns 64 to
  // 79; in the other branch 53 blanks and 22 characters reach from 54 to 75. The colour is checked
  // at both ends.
  if (lastPage) {
    EXPECT_EQ(c.Trimmed(25), std::string(63, ' ') + kToFormularyPrompt);
    EXPECT_EQ(Fg(c, 25, 64), kGreen);
    EXPECT_EQ(Fg(c, 25, 79), kGreen);
  } else {
    EXPECT_EQ(c.Trimmed(25), std::string(53, ' ') + kNextPagePrompt);
    EXPECT_EQ(Fg(c, 25, 54), kGreen);
    EXPECT_EQ(Fg(c, 25, 75), kGreen);
  }
}

// Topic 8: only the space bar turns its pages; after the third, the
// formulary menu is next and the page stays until that menu clears it.
TEST(FormularyTopicScreen, ThreePagesTurnWithTheSpaceBarOnly) {
  // The digits 1 and 9 are live keys in the menu, so they show that a topic page does not react to
  // them.
  const std::string others = "x19\r\x1b";
  const struct {
    int spaces;
    std::string title;  // row 1 up to the counter
    std::string counter;
  } steps[] = {
      {0, "                   Le filtrage passif en 2 et 3 voies", "(Page 1/3)"},
      {1, "Choix de la fréquence de coupure", "(Page 2/3)"},
      {2, "Medium filler au premier ordre", "(Page 3/3)"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("after " + std::to_string(step.spaces) + " spaces");
    TopicRun t;
    // Other keys come before each space, so a page that turned on any key would run ahead of the
    // expected title.
    for (int i = 0; i < step.spaces; ++i) {
      t.c.platform.Type(others).Key(testing::kLeft).Type(" ");
    }
    // These go to the page under test itself, which must still be waiting after them.
    t.c.platform.Type(others).Key(testing::kDown);
    ASSERT_TRUE(t.Run(8));
    EXPECT_TRUE(t.c.platform.ScriptEmpty());
    // Row 1 is read in two parts: columns 1 to 69 for the title, then ten cells from column 70 for
    // the counter.
    std::string title = t.c.Row(1, 1, 69);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased as it should be.
    title.erase(title.find_last_not_of(' ') + 1);
    EXPECT_EQ(title, step.title);
    EXPECT_EQ(t.c.At(1, 70, 10), step.counter);
    ExpectPrompt(t.c, step.spaces == 2);
  }
  // Page 1 fills row 24; page 2 leaves it blank, so the clear happened.
  TopicRun t;
  t.c.platform.Type(" ");
  ASSERT_TRUE(t.Run(8));
  EXPECT_EQ(t.c.Trimmed(24), "");

  TopicRun last;
  // Three spaces turn all three pages, each after a key that must be ignored.
  last.c.platform.Type("a a a ");
  ASSERT_FALSE(last.Run(8));
  EXPECT_EQ(*last.next, console::ScreenId{console::Screen::kFormularyMenu});
  EXPECT_EQ(last.c.At(1, 1, 30), "Medium filler au premier ordre");
  ExpectPrompt(last.c, true);
}

// Every topic, whatever its page count, goes back to the formulary menu (not
// the main menu) on the space bar of its last page, and not one page sooner.
TEST(FormularyTopicScreen, SpaceOnTheLastPageReturnsToTheFormularyMenu) {
  // Must follow the page counts of the topics. A page added to one of them changes both how many
  // spaces reach its last page and how many leave it.
  const int pageCounts[] = {1, 3, 1, 2, 1, 1, 1, 3};
  for (int topic = 1; topic <= 8; ++topic) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    const int pages = pageCounts[topic - 1];
    TopicRun waiting;
    // One space fewer than the page count stops on the last page. For a topic of one page the
    // string is empty and the first page is the last.
    waiting.c.platform.Type(std::string(static_cast<std::size_t>(pages - 1), ' '));
    ASSERT_TRUE(waiting.Run(topic));
    ExpectPrompt(waiting.c, true);

    TopicRun done;
    done.c.platform.Type(std::string(static_cast<std::size_t>(pages), ' '));
    ASSERT_FALSE(done.Run(topic));
    EXPECT_EQ(*done.next, console::ScreenId{console::Screen::kFormularyMenu});
  }
  // Topic 0 does not exist. The call must return to the menu at once, without waiting for a key.
  TopicRun none;
  ASSERT_FALSE(none.Run(0));
  EXPECT_EQ(*none.next, console::ScreenId{console::Screen::kFormularyMenu});
}

// Spaces typed before the pages are drawn are kept in the queue: each ends
// the next wait at once, with no further key.
TEST(FormularyTopicScreen, SpacesTypedAheadEndTheNextWaitsAtOnce) {
  TopicRun t;
  // Topic 2 has three pages, so two spaces end two waits and the run stops on the third page.
  t.c.platform.Type("  ");
  ASSERT_TRUE(t.Run(2));
  EXPECT_EQ(t.c.At(1, 1, 69),
            "4 Répartition dans la salle des faces réfléchissantes et absorbantes.");
  EXPECT_EQ(t.c.platform.KeysDelivered(), 2u);

  TopicRun all;
  // A third space also ends the last page's wait, so the topic returns.
  all.c.platform.Type("   ");
  EXPECT_FALSE(all.Run(2));
}

TEST(FormularyTopicScreen, DriverPageCountersKeepTheirCase) {
  TopicRun first;
  ASSERT_TRUE(first.Run(4));
  // The counter begins with a small p on this page and a capital on the next. The blanks put it at
  // column 70: 19 + 2 + 32 for the title + 16 = 69 cells before it.
  EXPECT_EQ(first.c.Trimmed(1), std::string(19, ' ') + "  Le Haut-Parleur électrodynamique" +
                                    std::string(16, ' ') + "(page 1/2)");
  EXPECT_EQ(Fg(first.c, 1, 70), kLightGrey);
  EXPECT_EQ(Fg(first.c, 1, 22), kYellow);

  TopicRun second;
  second.c.platform.Type(" ");
  ASSERT_TRUE(second.Run(4));
  EXPECT_EQ(second.c.At(1, 70, 10), "(Page 2/2)");
}

// A topic starts from a cleared screen, and the pages that fill row 24 do
// not scroll: their title is still on row 1 and row 25 holds only the prompt.
TEST(FormularyTopicScreen, FullPagesDoNotScroll) {
  const struct {
    int topic, spaces;
    std::string rowOne;
  } pages[] = {
      {2, 0, "    Influence de la pièce, éléments d'acoustique architecturale."},
      {3, 0, "                   Perception physiologique, aspect musical"},
      {5, 0, "                 Règles générales de fabrication des enceintes"},
      {7, 0, "                     Calcul d'évents, enceintes bass reflex"},
      {8, 0, "                   Le filtrage passif en 2 et 3 voies"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE("topic " + std::to_string(page.topic));
    TopicRun t;
    // Leaves both text and the cursor on the bottom row, where a page drawn without clearing and
    // going back to the top would scroll or keep the old words.
    t.c.screen.MoveCursor(25, 1);
    t.c.screen.PrintText("left over");
    ASSERT_TRUE(t.Run(page.topic));
    // Only the start of the row is compared, since a page counter may stand after the title.
    EXPECT_EQ(t.c.Row(1).substr(0, page.rowOne.size()), page.rowOne);
    // Confirms that the page really reaches row 24; a shorter page would prove nothing about
    // scrolling.
    EXPECT_NE(t.c.Trimmed(24), "");
    // Topics 2 and 8 have further pages, so their first page ends in the other prompt.
    ExpectPrompt(t.c, page.topic != 2 && page.topic != 8);
  }
}

}  // namespace
}  // namespace kaldorex::formulary
