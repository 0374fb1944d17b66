/*
 * Runs the main menu, the About page, quitting and Ctrl+C on a headless console fed with scripted
 * keys. Expected pages are painted into an ExpectedScreen, and ExpectScreen compares it cell by
 * cell with what the program drew. Keys are queued before a run, because RunUntilIdle returns true
 * once the program waits for a key the script lacks, and false when the function it was given has
 * returned. Quitting shows up as a ProgramExit that carries the status. The runs share one Design
 * and its Memory, which stays unchanged as long as no test accepts an entry.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/screens.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "support/headless_platform.h"

namespace kaldorex::app {
namespace {

using namespace console::colors;

using console::CellGrid;
using console::kColumns;
using console::kRows;
using testing::HeadlessConsole;
using testing::ProgramExit;

// What the user should see: a character and a foreground per cell.
struct ExpectedScreen {
  std::array<std::array<char32_t, kColumns>, kRows> glyph{};
  // Counts where glyph is not a blank; elsewhere it stays 0 and is not compared.
  std::array<std::array<int, kColumns>, kRows> foreground{};

  ExpectedScreen() {
    for (auto& row : glyph) row.fill(U' ');
  }
  // Rows and columns count from 1, and the text has to fit on its row. Converting to CP437 first
  // makes one byte one cell, where an accented letter takes two bytes in UTF-8. The 30 characters
  // of "Barre espace pour retour menu." from column 48 fill indexes 47 to 76.
  void Text(int row, int column, const std::string& utf8, int color) {
    std::string cp437 = console::ToCp437(utf8);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      // The cast keeps codes above 127 from turning negative where char is signed.
      glyph[row - 1][column - 1 + i] = console::Cp437ToUnicode(static_cast<std::uint8_t>(cp437[i]));
      foreground[row - 1][column - 1 + i] = color;
    }
  }
  void Frame(int row1, int column1, int row2, int column2, int color) {
    for (int c = column1; c <= column2; ++c) {
      Text(row1, c, "═", color);
      Text(row2, c, "═", color);
    }
    for (int r = row1; r <= row2; ++r) {
      Text(r, column1, "║", color);
      Text(r, column2, "║", color);
    }
    // Corners come last, since both loops above have already written to these four cells.
    Text(row1, column1, "╔", color);
    Text(row1, column2, "╗", color);
    Text(row2, column1, "╚", color);
    Text(row2, column2, "╝", color);
  }
  std::string RowText(int row) const {
    std::string out;
    for (char32_t g : glyph[row - 1]) console::AppendUtf8(out, g);
    return out;
  }
};

// Entry n sits on row 2n + 4, so 1 is on row 6 and 8 on row 20. The key 9 quits as well but has no
// line here.
ExpectedScreen MainMenu() {
  ExpectedScreen e;
  e.Frame(1, 10, 3, 66, kDarkGrey);
  e.Text(2, 14, "***** MENU PRINCIPAL DU PROGRAMME KALDOREX ***** ", kLightBlue);
  e.Frame(4, 10, 23, 66, kBrown);
  e.Text(6, 15, "1)   Montage d'un HP en ENCEINTE", kCyan);
  e.Text(8, 15, "2)   COTES MENUISERIE à volume connu ", kCyan);
  e.Text(10, 15, "3)   EVENT Helmholz/Snyder", kCyan);
  e.Text(12, 15, "4)   FILTRES 2 et 3 voies, compensation Z boomer", kCyan);
  e.Text(14, 15, "5)   Détermination expérimentale PARAMETRES HP", kCyan);
  e.Text(16, 15, "6)   Petit formulaire ...", kCyan);
  e.Text(18, 15, "7)            ----- QUITTER -----", kGreen);
  e.Text(20, 15, "8)   A propos de...", kDarkGrey);
  return e;
}

// Characters, background and blink are checked in every cell, the foreground just where a glyph is
// expected: on a blank it can't be seen, so any color may remain there.
void ExpectScreen(const HeadlessConsole& c, const ExpectedScreen& e) {
  for (int r = 1; r <= kRows; ++r) {
    EXPECT_EQ(c.Row(r), e.RowText(r)) << "row " << r;
    for (int col = 1; col <= kColumns; ++col) {
      const auto& cell = c.screen.Cell(r, col);
      EXPECT_EQ(cell.color.background, kBlack) << r << "," << col;
      EXPECT_FALSE(cell.color.blink) << r << "," << col;
      if (e.glyph[r - 1][col - 1] != U' ') {
        EXPECT_EQ(cell.color.foreground, e.foreground[r - 1][col - 1]) << r << "," << col;
      }
    }
  }
}

// The first cell where two screens differ, or "" when they are the same.
std::string FirstDifference(const CellGrid& a, const CellGrid& b) {
  for (int r = 0; r < kRows; ++r) {
    for (int col = 0; col < kColumns; ++col) {
      if (!(a[r][col] == b[r][col])) {
        return "row " + std::to_string(r + 1) + " column " + std::to_string(col + 1);
      }
    }
  }
  return "";
}

// The shell's memory: no run here gets as far as accepting an entry.
design::Memory memory;
// Has to stay below memory: objects in one file are constructed in the order they are defined, and
// this one is built on it.
design::Design design(memory);

// Runs the screen-state loop until it waits for a key the script lacks.
void RunShell(HeadlessConsole& c) {
  // True means the loop stopped to wait for a key. Runs meant to quit call RunScreens directly, to
  // see its ProgramExit.
  EXPECT_TRUE(c.RunUntilIdle([&] { RunScreens(c.screen, design); }));
}

TEST(MainMenu, FramesTitleAndEntriesInTheirColors) {
  HeadlessConsole c;
  RunShell(c);
  ExpectScreen(c, MainMenu());
  EXPECT_EQ(c.screen.CurrentColor(), (console::ColorAttribute{kLightGrey, kBlack, false}));
  EXPECT_FALSE(c.platform.LastPresented().cursorVisible);
  EXPECT_EQ(FirstDifference(c.platform.LastPresented().cells, c.screen.CurrentFrame().cells), "");
}

TEST(MainMenu, DrawsOverWhateverWasOnTheScreen) {
  HeadlessConsole c;
  c.screen.SetColor(kLightRed, kRed);
  // Row 24 lies below the menu's lower frame, which ends on row 23, so no text of the menu covers
  // the x's: they go away only if the menu blanks the rest of the screen too.
  c.screen.MoveCursor(24, 1);
  c.screen.PrintText(std::string(80, 'x'));
  c.screen.SetColor(kLightGrey, kBlack);
  RunShell(c);
  ExpectScreen(c, MainMenu());
}

TEST(MainMenu, KeysWithoutAnEntryAreIgnored) {
  HeadlessConsole first;
  RunShell(first);
  HeadlessConsole c;
  using console::Key;
  const std::vector<Key> keys = {Key::Character('0'),  Key::Character('a'),  Key::Character('Z'),
                                 Key::Character(' '),  Key::Character('\r'), Key::Character('\x1b'),
                                 Key::Character('\b'), Key::Character('-'),  Key::Character('+'),
                                 Key::Character('.'),  Key::Character('&'),  testing::kLeft,
                                 testing::kRight,      testing::kUp,         testing::kDown,
                                 testing::kF1,         testing::kDelete};
  for (const auto& key : keys) c.platform.Key(key);
  RunShell(c);
  // Without this check, keys left unread in the script would pass for keys ignored.
  EXPECT_TRUE(c.platform.ScriptEmpty()) << "every key was consumed";
  EXPECT_EQ(FirstDifference(c.screen.CurrentFrame().cells, first.screen.CurrentFrame().cells), "");
}

TEST(MainMenu, DigitsLeadToTheirScreens) {
  // Indexed by key - 1; keys 7 and 9 both quit.
  const Screen expected[] = {Screen::kDriverInCabinet,
                             Screen::kCutSizes,
                             Screen::kVentMenu,
                             Screen::kFilterMenu,
                             Screen::kDriverMeasurement,
                             Screen::kFormularyMenu,
                             Screen::kQuit,
                             Screen::kAbout,
                             Screen::kQuit};
  for (int key = 1; key <= 9; ++key) {
    const Screen next = expected[key - 1];
    HeadlessConsole c;
    c.platform.Type(std::to_string(key));
    ScreenId chosen{};
    // MainMenuScreen is called by itself, so the chosen screen is not run. It returns once a digit
    // chooses, which makes RunUntilIdle report false.
    const bool waiting = c.RunUntilIdle([&] { chosen = MainMenuScreen(c.screen); });
    EXPECT_FALSE(waiting) << "key " << key;
    EXPECT_EQ(chosen.screen, next) << "key " << key;
  }
}

// Every screen but quit has its own function in the shell's table: run
// without keys, each draws and waits, and no two draw the same screen.
TEST(RunScreen, EveryScreenRunsItsOwnFunction) {
  const ScreenId screens[] = {{Screen::kMainMenu},         {Screen::kAbout},
                              {Screen::kDriverInCabinet},  {Screen::kCutSizes},
                              {Screen::kVentMenu},         {Screen::kFilterMenu},
                              {Screen::kTwoWayFilter},     {Screen::kThreeWayFilter},
                              {Screen::kMediumFiller},     {Screen::kImpedanceCompensation},
                              {Screen::kAttenuation},      {Screen::kDriverMeasurement},
                              {Screen::kFormularyMenu},    {Screen::kFormularyTopic, 1},
                              {Screen::kFormularyTopic, 2}};
  // Holds the text of each screen so far, its rows joined; with 15 screens, 105 pairs are
  // compared. Colors don't count, so two screens must differ in their characters.
  std::vector<std::string> drawn;
  for (const ScreenId& id : screens) {
    SCOPED_TRACE(::testing::Message()
                 << "screen " << static_cast<int>(id.screen) << " topic " << id.topic);
    HeadlessConsole c;
    EXPECT_TRUE(c.RunUntilIdle([&] { RunScreen(c.screen, id, design); }));
    std::string all;
    for (int r = 1; r <= kRows; ++r) all += c.Row(r);
    for (const std::string& earlier : drawn) EXPECT_NE(all, earlier);
    drawn.push_back(all);
  }
}

TEST(MainMenu, ADigitTypedAheadIsTakenWhenTheMenuPolls) {
  HeadlessConsole c;
  c.platform.Type("a8");
  ScreenId chosen{};
  EXPECT_FALSE(c.RunUntilIdle([&] { chosen = MainMenuScreen(c.screen); }));
  EXPECT_EQ(chosen.screen, Screen::kAbout);
  ExpectScreen(c, MainMenu());  // fully drawn before the key was acted on
}

TEST(Quit, Keys7And9ClearTheScreenAndExitWithStatus0) {
  for (const char* key : {"7", "9"}) {
    HeadlessConsole c;
    // The x is ignored, the next key quits, and the 8 behind it would open About if the loop went
    // on.
    c.platform.Type("x").Type(key).Type("8");
    // Stays -1 if RunScreens returns without a ProgramExit, so a plain return can't pass for
    // status 0.
    int status = -1;
    try {
      RunScreens(c.screen, design);
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    EXPECT_EQ(status, 0) << "key " << key;
    // The frame last presented is examined, so the cleared screen must have been shown before the
    // exit.
    const auto& last = c.platform.LastPresented();
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kColumns; ++col) {
        EXPECT_EQ(last.cells[r][col].character, ' ') << "key " << key << " at " << r + 1;
      }
    }
    EXPECT_EQ(last.cursorRow, 1);
    EXPECT_EQ(last.cursorColumn, 1);
    EXPECT_FALSE(last.cursorVisible);
  }
}

ExpectedScreen AboutFixedTexts() {
  ExpectedScreen e;
  e.Text(1, 25, "A propos de KALDOREX.EXE", kCyan);
  e.Text(4, 50, "Version 8  du 12/02/2001", kLightGrey);
  e.Text(17, 1, "             Vos suggestions, rapports de plantage sont les bienvenus, ",
         kLightGrey);
  e.Text(18, 1, "      ainsi que toute donnée théorique ayant trait aux divers", kLightGrey);
  e.Text(19, 1, "      modèles de calculs etc... ", kLightGrey);
  e.Text(22, 30, "Bons Bricolages.", kLightGrey);
  e.Text(25, 48, "Barre espace pour retour menu.", kGreen);
  return e;
}

TEST(About, LayoutAndColors) {
  HeadlessConsole c;
  c.platform.Type("8");
  RunShell(c);
  const ExpectedScreen fixed = AboutFixedTexts();
  // These are the rows AboutFixedTexts fills; a row added there has to be added here to be
  // compared.
  for (int r : {1, 4, 17, 18, 19, 22, 25}) {
    EXPECT_EQ(c.Row(r), fixed.RowText(r)) << "row " << r;
    for (int col = 1; col <= kColumns; ++col) {
      if (fixed.glyph[r - 1][col - 1] == U' ') continue;
      EXPECT_EQ(c.screen.Cell(r, col).color.foreground, fixed.foreground[r - 1][col - 1])
          << r << "," << col;
    }
  }
  // Credits: row 3 from column 5, rows 6-11 from column 1 after four blanks,
  // the yellow notice on row 13 from column 18; every other row stays empty.
  EXPECT_EQ(c.Row(3, 1, 4), "    ");
  EXPECT_NE(c.At(3, 5, 1), " ");
  EXPECT_EQ(c.screen.Cell(3, 5).color.foreground, kLightGrey);
  for (int r = 6; r <= 11; ++r) {
    EXPECT_EQ(c.At(r, 1, 4), "    ") << "row " << r;
    EXPECT_NE(c.At(r, 5, 1), " ") << "row " << r;
    EXPECT_EQ(c.screen.Cell(r, 5).color.foreground, kLightGrey) << "row " << r;
  }
  EXPECT_EQ(c.Row(13, 1, 17), std::string(17, ' '));
  EXPECT_NE(c.At(13, 18, 1), " ");
  EXPECT_EQ(c.screen.Cell(13, 18).color.foreground, kYellow);
  // With the seven fixed rows and the eight of the credits and notice, these ten account for all
  // 25.
  for (int r : {2, 5, 12, 14, 15, 16, 20, 21, 23, 24}) EXPECT_EQ(c.Trimmed(r), "") << "row " << r;
  EXPECT_NE(c.Row(3).find("KALDOREX"), std::string::npos);
  std::string credits;
  for (int r = 3; r <= 13; ++r) credits += c.Row(r);
  EXPECT_NE(credits.find("l'équipe kaldorex"), std::string::npos);
  EXPECT_EQ(c.screen.CurrentColor(), (console::ColorAttribute{kLightGrey, kBlack, false}));
}

TEST(About, OnlyTheSpaceBarReturnsToTheMainMenu) {
  HeadlessConsole first;
  first.platform.Type("8");
  RunShell(first);
  HeadlessConsole c;
  // The first 8 opens About. The 1, 7, 8 and 9 after it are choices in the main menu and must do
  // nothing here; a 7 reaching the menu would end the program.
  c.platform.Type("8a1789\r").Key(testing::kEsc).Key(testing::kLeft).Key(testing::kF1);
  RunShell(c);
  EXPECT_TRUE(c.platform.ScriptEmpty());
  EXPECT_EQ(FirstDifference(c.screen.CurrentFrame().cells, first.screen.CurrentFrame().cells), "");
}

TEST(About, BackToAMainMenuIdenticalToTheStartUpScreen) {
  HeadlessConsole first;
  RunShell(first);
  HeadlessConsole c;
  c.platform.Type("8x ");
  RunShell(c);
  ExpectScreen(c, MainMenu());
  EXPECT_EQ(FirstDifference(c.screen.CurrentFrame().cells, first.screen.CurrentFrame().cells), "");
  EXPECT_EQ(c.screen.CursorRow(), first.screen.CursorRow());
  EXPECT_EQ(c.screen.CursorColumn(), first.screen.CursorColumn());
  EXPECT_EQ(c.screen.CurrentColor(), first.screen.CurrentColor());
  // And again, then quit from it.
  c.platform.Type("8 7");
  // The queued 8, space and 7 open About, go back to the menu and quit.
  EXPECT_THROW(RunScreens(c.screen, design), ProgramExit);
}

TEST(Break, AtTheMainMenuThenAKeyThatPrintsEndsTheProgram) {
  HeadlessConsole c;
  // The 0 is ignored and the break then stays pending until something is printed: the 8 chooses
  // About, and printing that page ends the program instead.
  c.platform.Type("0").Break().Type("8");  // Ctrl+C once the menu waits
  int status = -1;
  try {
    RunScreens(c.screen, design);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 0);
  // Nothing of the About screen's texts was printed.
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(c.Row(r).find("propos"), std::string::npos);
  EXPECT_FALSE(c.screen.KeyWaiting());
}

TEST(Break, KeysThatPrintNothingDoNotEndTheProgram) {
  HeadlessConsole c;
  // None of these keys makes the menu print, so the pending break has no effect and the loop goes
  // on waiting. The space, which leaves About, does nothing here.
  c.platform.Type("0").Break().Type("a ").Key(testing::kLeft);
  RunShell(c);
  ExpectScreen(c, MainMenu());
}

}  // namespace
}  // namespace kaldorex::app
