/*
 * Pins down where the 80 by 25 text screen puts characters, when it scrolls, how colors apply, how
 * keys and lines are read and how the program ends. The tests drive a HeadlessConsole: scripted
 * keys and a simulated clock go in through its platform, calls go to its screen, and cells, cursor
 * and presented frames are compared afterwards. Scrolling moves rows 1-24 and leaves row 25 alone,
 * and a text that ends in column 80 of row 24 or 25 leaves its scroll pending until the next
 * output. Keys must be scripted before the call that reads them, and RunUntilIdle returns true
 * when that call was still waiting once the script ran out.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;
using testing::ProgramExit;

// Fills rows 1-25 with a letter per row (row 1 'A', row 25 'Y') to watch scrolls.
void FillRows(HeadlessConsole& c) {
  for (int r = 1; r <= kRows; ++r) {
    c.screen.MoveCursor(r, 1);
    // 79 letters, not 80: a text ending in column 80 of row 24 or 25 would leave a scroll pending.
    // Column 80 stays blank, and the cursor ends there on row 25.
    c.screen.PrintText(std::string(kColumns - 1, static_cast<char>('A' + r - 1)));
  }
}

// What a row filled by FillRows looks like over its full width, with the untouched column 80 as a
// blank. The letter found on row 1 counts the scrolls: 'A' means none, 'B' one, 'C' two.
std::string RowOf(char letter) {
  return std::string(kColumns - 1, letter) + " ";
}

void ExpectCursor(const HeadlessConsole& c, int row, int column) {
  EXPECT_EQ(c.screen.CursorRow(), row);
  EXPECT_EQ(c.screen.CursorColumn(), column);
}

// A text that does not fit the rest of the row starts the next one whole:
// 80 characters fit no row but an empty one, so from column 10 they are not
// 71 here and 9 there.
TEST(FitRule, TextThatDoesNotFitGoesWholeToTheNextRow) {
  const struct {
    const char* name;
    // The column is where printing starts on row 5; the cursor fields say where it must stand
    // afterwards. 30 characters end in column 30 of row 6, so the cursor is at 31, while 80 fill
    // row 6 and push it to row 7, column 1.
    int column, length, cursorRow, cursorColumn;
  } cases[] = {
      {"30 characters at column 60", 60, 30, 6, 31},
      {"80 characters at column 10", 10, 80, 7, 1},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    HeadlessConsole c;
    c.screen.MoveCursor(5, t.column);
    c.screen.PrintText(std::string(t.length, 'x'));
    EXPECT_EQ(c.Trimmed(5), "");
    EXPECT_EQ(c.Trimmed(6), std::string(t.length, 'x'));
    ExpectCursor(c, t.cursorRow, t.cursorColumn);
  }
}

TEST(FitRule, TextThatJustFitsStaysAndEndsTheRow) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 60);
  // The two halves bracket the limit: 21 characters from column 60 end exactly in column 80 and
  // stay, while 22 would need a column 81 and move whole to the next row.
  c.screen.PrintText(std::string(21, 'x'));
  EXPECT_EQ(c.At(5, 60, 21), std::string(21, 'x'));
  ExpectCursor(c, 6, 1);
  c.screen.MoveCursor(7, 60);
  c.screen.PrintText(std::string(22, 'y'));
  EXPECT_EQ(c.Trimmed(7), "");
  EXPECT_EQ(c.Trimmed(8), std::string(22, 'y'));
}

TEST(FitRule, OnRow25TheLineBreakScrollsAndTheTextGoesToRow24) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(25, 75);
  // Ten characters from column 75 would run to 84, so a line break comes first. From row 25 that
  // break scrolls rows 1-24 and puts the cursor on row 24, not back on row 25.
  c.screen.PrintText("0123456789");
  EXPECT_EQ(c.Row(1), RowOf('B'));
  EXPECT_EQ(c.Row(25), RowOf('Y'));
  EXPECT_EQ(c.Row(24), "0123456789" + std::string(70, ' '));
  ExpectCursor(c, 24, 11);
}

TEST(FitRule, EightyCharactersWithEndLineLeaveAnEmptyRow) {
  HeadlessConsole c;
  c.screen.MoveCursor(10, 1);
  // The 80 characters already carry the cursor to row 11 by themselves; the end-of-line flag then
  // adds its own break, so row 11 stays empty.
  c.screen.PrintText(std::string(80, 'x'), true);
  ExpectCursor(c, 12, 1);
}

TEST(FitRule, TextLongerThanARowStartsAtTheCursor) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 60);
  std::string text;
  // A cycling alphabet makes a character lost or repeated at the row boundary show up, which a
  // single repeated letter would hide.
  for (int i = 0; i < 90; ++i) text.push_back(static_cast<char>('a' + i % 26));
  // 90 characters fit no row, so moving to a fresh one first would gain nothing. 21 go into
  // columns 60-80 and the other 69 onto row 6, which leaves the cursor at column 70.
  c.screen.PrintText(text);
  EXPECT_EQ(c.At(5, 60, 21), text.substr(0, 21));
  EXPECT_EQ(c.At(6, 1, 69), text.substr(21));
  ExpectCursor(c, 6, 70);
}

TEST(FitRule, PrintNumberFitsItsWholeTextWithBlanks) {
  HeadlessConsole c;
  c.screen.MoveCursor(1, 76);
  c.screen.PrintNumber(500.0f);  // " 500 " ends exactly in column 80
  EXPECT_EQ(c.At(1, 76, 5), " 500 ");
  // One column further right, the five characters would end in column 81. The trailing blank
  // counts toward the fit, so the whole number moves to row 4 although its digits alone would have
  // fitted.
  c.screen.MoveCursor(3, 77);
  c.screen.PrintNumber(500.0f);
  EXPECT_EQ(c.At(4, 1, 5), " 500 ");
  c.screen.MoveCursor(6, 1);
  // The double blanks in the expected row come from joining the pieces: the prefix ends with a
  // blank and the number brings one on each side, next to the blank that opens " Hz".
  c.screen.PrintText("f1= ");
  c.screen.PrintNumber(500.0f);
  c.screen.PrintText(" Hz", true);
  EXPECT_EQ(c.Trimmed(6), "f1=  500  Hz");
  ExpectCursor(c, 7, 1);
}

TEST(Printing, EndingInColumn80OfAnUpperRowMovesOnWithoutScrolling) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(10, 71);
  c.screen.PrintText("0123456789");
  ExpectCursor(c, 11, 1);
  // Nothing is deferred on an upper row: the cursor moves to row 11 at once, and that row keeps
  // its letters because the move writes nothing.
  EXPECT_FALSE(c.screen.WrapPending());
  EXPECT_EQ(c.Row(1), RowOf('A'));
  EXPECT_EQ(c.Row(11), RowOf('K'));
}

TEST(Printing, LineBreakOnRows24And25ScrollsRows1To24Only) {
  for (int row : {24, 25}) {
    HeadlessConsole c;
    FillRows(c);
    c.screen.MoveCursor(row, 5);
    // An empty text with the end-of-line flag is a bare line break. From row 24 or row 25 the
    // outcome is the same: 'X' climbs to row 23, row 24 turns blank and takes the cursor, and row
    // 25 keeps its 'Y'.
    c.screen.PrintText("", true);
    EXPECT_EQ(c.Row(1), RowOf('B')) << "row " << row;
    EXPECT_EQ(c.Row(23), RowOf('X')) << "row " << row;
    EXPECT_EQ(c.Row(24), std::string(kColumns, ' ')) << "row " << row;
    EXPECT_EQ(c.Row(25), RowOf('Y')) << "row " << row;
    ExpectCursor(c, 24, 1);
  }
}

TEST(Printing, ScrollBlanksRow24InTheCurrentColors) {
  HeadlessConsole c;
  c.screen.SetColor(kYellow, kRed);
  c.screen.MoveCursor(24, 1);
  c.screen.PrintText("x", true);
  EXPECT_EQ(c.At(23, 1, 1), "x");
  // Only column 1 was printed on row 24, so the red found in column 80 can come only from the fill
  // of the scroll.
  for (int col : {1, 80}) {
    EXPECT_EQ(c.screen.Cell(24, col).color.background, kRed);
    EXPECT_EQ(c.screen.Cell(24, col).color.foreground, kYellow);
  }
}

TEST(Printing, EndingInColumn80OfRow24DefersTheScroll) {
  for (int row : {24, 25}) {
    HeadlessConsole c;
    FillRows(c);
    c.screen.MoveCursor(row, 71);
    // The digits fill columns 71-80. Scrolling right away would lose the top row even if nothing
    // more were printed, so the screen just notes the wrap and the next output carries it out.
    c.screen.PrintText("0123456789");
    EXPECT_TRUE(c.screen.WrapPending()) << "row " << row;
    EXPECT_EQ(c.Row(1), RowOf('A')) << "no scroll yet, row " << row;
    c.screen.PrintText("next");
    EXPECT_FALSE(c.screen.WrapPending());
    EXPECT_EQ(c.Row(1), RowOf('B')) << "row " << row;
    EXPECT_EQ(c.At(24, 1, 5), "next ") << "row " << row;
    // The pending scroll lifts the digits from row 24 to row 23. Printed on row 25 they stay where
    // they are, since that row is outside the scrolled area, yet the following text still goes to
    // row 24.
    EXPECT_EQ(c.At(row == 24 ? 23 : 25, 71, 10), "0123456789") << "row " << row;
    EXPECT_EQ(c.At(25, 1, 3), row == 24 ? "YYY" : "YYY") << "row 25 never moves";
    ExpectCursor(c, 24, 5);
  }
}

TEST(Printing, MoveCursorCancelsTheDeferredScroll) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 71);
  c.screen.PrintText("0123456789");
  // Placing the cursor elsewhere drops the noted wrap. If it survived, the print on row 3 would
  // first scroll the screen and "z" would land in the wrong place.
  c.screen.MoveCursor(3, 1);
  EXPECT_FALSE(c.screen.WrapPending());
  c.screen.PrintText("z", true);
  EXPECT_EQ(c.Row(1), RowOf('A'));
  EXPECT_EQ(c.At(24, 71, 10), "0123456789");
  // Only the first letter of row 3 is overwritten; the 'C' after it shows that the row has not
  // moved.
  EXPECT_EQ(c.At(3, 1, 2), "zC");
}

TEST(Printing, DeferredScrollHappensBeforeABareLineBreakToo) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 71);
  c.screen.PrintText("0123456789");
  c.screen.PrintText("", true);  // the pending scroll, then the line break's own
  EXPECT_EQ(c.Row(1), RowOf('C'));
  // Two scrolls have carried the digits from row 24 up to row 22, in step with the 'C' now on row
  // 1.
  EXPECT_EQ(c.At(22, 71, 10), "0123456789");
  ExpectCursor(c, 24, 1);
}

TEST(Printing, LongTextOnRow24ScrollsAtOnceWhenMoreFollows) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 1);
  // 100 characters exceed a row, so they start at the cursor. After the 80th the same text still
  // has 20 to place, so the scroll happens inside this call instead of being left pending.
  c.screen.PrintText(std::string(80, '1') + std::string(20, '2'));
  EXPECT_EQ(c.Row(1), RowOf('B'));
  EXPECT_EQ(c.Row(23), std::string(80, '1'));
  EXPECT_EQ(c.Trimmed(24), std::string(20, '2'));
  EXPECT_EQ(c.Row(25), RowOf('Y'));
  ExpectCursor(c, 24, 21);
}

TEST(Printing, TextsAreCodePage437Cells) {
  HeadlessConsole c;
  c.screen.MoveCursor(1, 1);
  // These four characters take nine bytes in UTF-8 but one cell each, and the cell holds the code
  // page 437 byte. Reading the row back gives the same UTF-8 text.
  c.screen.PrintText("é╔µ²");
  EXPECT_EQ(c.screen.Cell(1, 1).character, 0x82);
  EXPECT_EQ(c.screen.Cell(1, 2).character, 0xC9);
  EXPECT_EQ(c.screen.Cell(1, 3).character, 0xE6);
  EXPECT_EQ(c.screen.Cell(1, 4).character, 0xFD);
  EXPECT_EQ(c.Row(1, 1, 4), "é╔µ²");
  ExpectCursor(c, 1, 5);  // one column per character, not per byte
}

TEST(TabTo, WritesBlanksUpToTheColumn) {
  HeadlessConsole c;
  c.screen.SetColor(kLightGrey, kGreen);
  c.screen.MoveCursor(3, 1);
  c.screen.TabTo(34);
  ExpectCursor(c, 3, 34);
  // The skipped columns are printed, not just jumped over: 1-33 take the green background, while
  // column 34, where the cursor stops, is left as it was.
  EXPECT_EQ(c.screen.Cell(3, 33).color.background, kGreen);
  EXPECT_EQ(c.screen.Cell(3, 34).color.background, kBlack);
}

TEST(TabTo, AtOrPastTheColumnGoesToTheNextRow) {
  HeadlessConsole c;
  c.screen.SetColor(kLightGrey, kGreen);
  c.screen.MoveCursor(3, 40);
  // Column 40 is already past 34, so the move continues on the next row and writes its blanks in
  // columns 1-33 there. The rest of row 3 gets none, hence the black cell at column 40.
  c.screen.TabTo(34);
  ExpectCursor(c, 4, 34);
  EXPECT_EQ(c.screen.Cell(4, 1).color.background, kGreen);
  EXPECT_EQ(c.screen.Cell(3, 40).color.background, kBlack);
  c.screen.MoveCursor(6, 34);
  // Standing exactly on the wanted column counts as being past it: the cursor goes one row down to
  // the same column instead of staying put.
  c.screen.TabTo(34);
  ExpectCursor(c, 7, 34);
}

TEST(TabTo, ColumnsWrapModulo80AndOutOfRangeCountsAsOne) {
  struct Case {
    int n;
    int row;
    int column;
  };
  // The range test comes before the modulo. 256 is accepted and gives 256 - 240 = 16, while 257 is
  // out of range and counts as 1, not as 17. Whatever comes to column 1 ends on row 6, because the
  // cursor already stands in column 1 of row 5.
  const Case cases[] = {{14, 5, 14},  {16, 5, 16}, {81, 6, 1},  {100, 5, 20},
                        {256, 5, 16}, {0, 6, 1},   {257, 6, 1}, {-3, 6, 1}};
  for (const Case& k : cases) {
    HeadlessConsole c;
    c.screen.MoveCursor(5, 1);
    c.screen.TabTo(k.n);
    EXPECT_EQ(c.screen.CursorRow(), k.row) << "TabTo(" << k.n << ")";
    EXPECT_EQ(c.screen.CursorColumn(), k.column) << "TabTo(" << k.n << ")";
  }
}

TEST(TabTo, FromRow24ScrollsLikeALineBreak) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 40);
  // Column 16 lies behind the cursor, so a line break is needed, and on row 24 that means one
  // scroll before the blanks are written.
  c.screen.TabTo(16);
  EXPECT_EQ(c.Row(1), RowOf('B'));
  EXPECT_EQ(c.Row(25), RowOf('Y'));
  ExpectCursor(c, 24, 16);
}

TEST(SetColor, ForegroundBlinkBackgroundAndBorder) {
  HeadlessConsole c;
  // Blinking is asked for by adding kBlink to the foreground and is stored as a separate flag. The
  // light red background is reduced to plain red.
  c.screen.SetColor(kYellow + kBlink, kLightRed, kBlack);
  EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kYellow, kRed, true}));
  EXPECT_EQ(c.screen.Border(), kBlack);
  c.screen.SetColor(kLightGrey, kBlack, kBlack);
  EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kLightGrey, kBlack, false}));

  struct Case {
    int foreground;
    ColorAttribute expected;
  };
  // Both ends of the foreground range and a light color, each with and without blinking. Black
  // with kBlink matters because the flag must survive even when the color itself is zero.
  const Case cases[] = {
      {kBlack, {kBlack, kBlack, false}},         {kWhite, {kWhite, kBlack, false}},
      {kBlack + kBlink, {kBlack, kBlack, true}}, {kWhite + kBlink, {kWhite, kBlack, true}},
      {kLightBlue, {kLightBlue, kBlack, false}}, {kLightBlue + kBlink, {kLightBlue, kBlack, true}}};
  for (const Case& k : cases) {
    c.screen.SetColor(k.foreground);
    EXPECT_EQ(c.screen.CurrentColor(), k.expected) << "foreground " << k.foreground;
  }
}

TEST(SetColor, BackgroundIsTakenModulo8AndNeverBlinks) {
  HeadlessConsole c;
  for (int b = 0; b <= 15; ++b) {
    // Backgrounds 8-15 fold onto 0-7, so 12 gives 4, and the part cut off must not turn up as
    // blinking. The foreground is not given and keeps its initial light grey.
    c.screen.SetColor(std::nullopt, b);
    EXPECT_EQ(c.screen.CurrentColor().background, b % 8) << "background " << b;
    EXPECT_FALSE(c.screen.CurrentColor().blink) << "background " << b;
    EXPECT_EQ(c.screen.CurrentColor().foreground, kLightGrey) << "background " << b;
  }
}

TEST(SetColor, WhatIsNotGivenStays) {
  HeadlessConsole c;
  c.screen.SetColor(kYellow + kBlink, kLightRed, kCyan);
  // Blinking belongs to the foreground value: a new foreground without kBlink switches it off,
  // while the background and border, not given here, stay as they were.
  c.screen.SetColor(kGreen);
  EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kGreen, kRed, false}));
  EXPECT_EQ(c.screen.Border(), kCyan);
  c.screen.SetColor(std::nullopt, kBlue);
  EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kGreen, kBlue, false}));
  c.screen.SetColor(std::nullopt, std::nullopt, kMagenta);
  EXPECT_EQ(c.screen.CurrentColor(), (ColorAttribute{kGreen, kBlue, false}));
  EXPECT_EQ(c.screen.Border(), kMagenta);
}

TEST(ClearScreen, FillsWithTheCurrentColorsAndHomesTheCursor) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 71);
  // Leaves a scroll pending on purpose, so that the test can tell whether clearing drops it along
  // with the text.
  c.screen.PrintText("0123456789");
  c.screen.SetColor(kCyan, kBlue);
  c.screen.ClearScreen();
  EXPECT_FALSE(c.screen.WrapPending());
  ExpectCursor(c, 1, 1);
  for (int r = 1; r <= kRows; ++r) {
    EXPECT_EQ(c.Row(r), std::string(kColumns, ' ')) << "row " << r;
    EXPECT_EQ(c.screen.Cell(r, 1).color.background, kBlue) << "row " << r;
    EXPECT_EQ(c.screen.Cell(r, 80).color.background, kBlue) << "row " << r;
  }
}

TEST(Keys, PollKeyAndKeyWaitingNeverWait) {
  HeadlessConsole c;
  EXPECT_FALSE(c.screen.KeyWaiting());
  // With nothing queued the result is an empty optional, returned at once. A blocking read would
  // not come back here.
  EXPECT_EQ(c.screen.PollKey(), std::nullopt);
  c.platform.Type("ab").Key(testing::kLeft);
  EXPECT_TRUE(c.screen.KeyWaiting());
  EXPECT_TRUE(c.screen.KeyWaiting());  // takes nothing
  EXPECT_EQ(c.screen.PollKey(), console::Key::Character('a'));
  EXPECT_EQ(c.screen.PollKey(), console::Key::Character('b'));
  EXPECT_EQ(c.screen.PollKey(), testing::kLeft);
  EXPECT_EQ(c.screen.PollKey(), std::nullopt);
}

TEST(Keys, PauseRunsOnTheClockAndKeepsTypedKeys) {
  HeadlessConsole c;
  c.platform.Type("x");
  c.screen.Pause(0.5);
  c.screen.Pause(0.1);
  // Pauses advance the simulated clock instead of sleeping, so 0.5 and 0.1 add up to 0.6 seconds
  // without any real delay. The key typed beforehand is still there afterwards.
  EXPECT_DOUBLE_EQ(c.platform.Clock(), 0.6);
  EXPECT_EQ(c.screen.PollKey(), console::Key::Character('x'));
}

// A device that hands over more than the buffer holds: the first keys stay,
// the rest are dropped, as a full keyboard buffer drops them.
TEST(Keys, TypeAheadKeepsOnlyWhatTheBufferHolds) {
  HeadlessConsole c;
  // One key more than the buffer holds. The last one differs, so the result also shows which end
  // is dropped: the newest key, not the oldest.
  c.platform.Type(std::string(kMaxTypeAhead, '1') + "2");
  // Asking KeyWaiting before each PollKey ensures that the optional holds a key when it is
  // dereferenced, and ends the loop once the buffer is empty.
  std::string taken;
  while (c.screen.KeyWaiting()) taken += c.screen.PollKey()->character;
  EXPECT_EQ(taken, std::string(kMaxTypeAhead, '1'));
}

TEST(Keys, WaitForKeyShowsTheScreenFirst) {
  HeadlessConsole c;
  c.screen.MoveCursor(2, 2);
  c.screen.PrintText("shown");
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.WaitForKey(); }));
  // Frame cells are indexed from 0 while screen positions count from 1, so [1][1] is row 2, column
  // 2, the first letter of "shown". No key was scripted, so the frame was presented before the
  // wait.
  EXPECT_EQ(c.platform.LastPresented().cells[1][1].character, 's');
}

TEST(ReadMenuKey, DigitsGiveTheirNumberEverythingElseZero) {
  struct Case {
    testing::TypedKey key;
    int value;
  };
  // A zero result is ambiguous by design of the interface: the digit 0, another key and no key at
  // all give the same value.
  const std::vector<Case> cases = {
      {"0", 0},
      {"1", 1},
      {"2", 2},
      {"5", 5},
      {"9", 9},
      {"a", 0},
      {"E", 0},
      {" ", 0},
      {"\r", 0},
      {"\x1b", 0},
      {"+", 0},
      {"-", 0},
      {".", 0},
      {",", 0},
      {"&", 0},
      {"\b", 0},
      {"\t", 0},
      {testing::kLeft, 0},
      {testing::kF1, 0},
      {testing::kUp, 0},
      {console::Key::Named(console::NamedKey::kF12), 0},
      {console::Key::Named(console::NamedKey::kAltM),
       0},  // Alt+M: a scan code that is a digit's byte
      {console::Key::Named(console::NamedKey::kCtrlAt), 0},
  };
  for (const Case& k : cases) {
    HeadlessConsole c;
    c.platform.Key(k.key);
    EXPECT_EQ(c.screen.ReadMenuKey(), k.value) << "case " << (&k - cases.data());
    EXPECT_FALSE(c.screen.KeyWaiting()) << "the key is consumed";
  }
  // No key is queued here, and the call still returns zero instead of waiting for one.
  HeadlessConsole none;
  EXPECT_EQ(none.screen.ReadMenuKey(), 0);
}

// ReadLine ------------------------------------------------------------------

TEST(ReadLine, PromptQuestionMarkEchoAndLineBreak) {
  HeadlessConsole c;
  c.screen.SetColor(kCyan);
  c.screen.MoveCursor(5, 10);
  c.platform.TypeLine("42");
  EXPECT_EQ(c.screen.ReadLine("Fr"), "42");
  // "Fr? " takes columns 10-13 and the answer 14-15. Column 12 is part of the prompt and column 15
  // part of the echo, so the color checks below cover both.
  EXPECT_EQ(c.At(5, 10, 7), "Fr? 42 ");
  EXPECT_EQ(c.screen.Cell(5, 12).color.foreground, kCyan);
  EXPECT_EQ(c.screen.Cell(5, 15).color.foreground, kCyan);
  ExpectCursor(c, 6, 1);
  // The cursor is shown just for the entry and must be hidden again once the line has been
  // returned.
  EXPECT_FALSE(c.screen.CurrentFrame().cursorVisible);
}

TEST(ReadLine, EmptyPromptShowsOnlyTheQuestionMark) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 10);
  c.platform.TypeLine("");
  EXPECT_EQ(c.screen.ReadLine(""), "");
  EXPECT_EQ(c.At(5, 9, 4), " ?  ");
}

TEST(ReadLine, CursorIsShownAtTheTypingPositionWhileWaiting) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 10);
  c.platform.Type("12");
  // Without Enter the entry is still open when the keys run out, so the last presented frame shows
  // the waiting state: "12" in columns 14-15 and the cursor at 16.
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("Fr"); }));
  const auto& shown = c.platform.LastPresented();
  EXPECT_TRUE(shown.cursorVisible);
  EXPECT_EQ(shown.cursorRow, 5);
  EXPECT_EQ(shown.cursorColumn, 16);
}

TEST(ReadLine, BackspaceAndLeftArrowEraseTheLastCharacter) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 1);
  // The first Backspace finds an empty line and does nothing. Then "123" becomes "12", "124" after
  // the 4, "1" after two left arrows, and "19" at the end.
  c.platform.Key(testing::kBackspace).Type("123").Key(testing::kBackspace).Type("4");
  c.platform.Key(testing::kLeft).Key(testing::kLeft).Type("9").Key(testing::kEnter);
  EXPECT_EQ(c.screen.ReadLine(""), "19");
  EXPECT_EQ(c.Trimmed(5), "? 19");
}

TEST(ReadLine, BackspaceOnAnEmptyLineIsIgnored) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 10);
  c.platform.Key(testing::kBackspace).Key(testing::kLeft).Key(testing::kEsc);
  // Erasing must stop where typing began, otherwise these keys would eat into the prompt. Column
  // 14 is the first one after "Fr? ".
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("Fr"); }));
  EXPECT_EQ(c.At(5, 10, 4), "Fr? ");
  EXPECT_EQ(c.platform.LastPresented().cursorColumn, 14);
}

TEST(ReadLine, EscBlanksTheTypedCellsAndReturnsToWhereTypingBegan) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 10);
  c.platform.Type("123").Key(testing::kEsc);
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("Fr"); }));
  EXPECT_EQ(c.At(5, 10, 7), "Fr?    ");
  EXPECT_EQ(c.platform.LastPresented().cursorRow, 5);
  EXPECT_EQ(c.platform.LastPresented().cursorColumn, 14);
  c.platform.TypeLine("7");
  std::string line;
  // Just the key typed after Esc comes back, with no trace of the "123" typed before.
  c.RunUntilIdle([&] { line = c.screen.ReadLine("Fr"); });
  EXPECT_EQ(line, "7");
}

TEST(ReadLine, EscAcrossRowsEmptiesTheWholeLine) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 70);
  // "P? " takes columns 70-72, so eight x's end row 5 and twelve go onto row 6. Esc has to step
  // back over the row boundary and blank both parts before "ok" is echoed from column 73.
  c.platform.Type(std::string(20, 'x')).Key(testing::kEsc).TypeLine("ok");
  EXPECT_EQ(c.screen.ReadLine("P"), "ok");
  EXPECT_EQ(c.At(5, 70, 7), "P? ok  ");
  EXPECT_EQ(c.Trimmed(6), "");
}

TEST(ReadLine, ErasedCellsTakeTheCurrentColors) {
  HeadlessConsole c;
  c.screen.SetColor(kLightBlue, kGreen);
  c.screen.MoveCursor(5, 1);
  c.platform.Type("1").Key(testing::kBackspace).Key(testing::kEnter);
  c.screen.ReadLine("");
  // "? " takes columns 1-2, so the erased character stood in column 3. The blank that replaces it
  // is printed in the current colors.
  EXPECT_EQ(c.screen.Cell(5, 3).character, ' ');
  EXPECT_EQ(c.screen.Cell(5, 3).color, (ColorAttribute{kLightBlue, kGreen, false}));
}

TEST(ReadLine, The256thCharacterIsIgnored) {
  HeadlessConsole c;
  c.screen.MoveCursor(1, 1);
  // A line holds 255 characters. The "b" and "c" beyond that are dropped, but Enter is still
  // accepted and returns the full line.
  c.platform.Type(std::string(255, 'a') + "bc").Key(testing::kEnter);
  EXPECT_EQ(c.screen.ReadLine(""), std::string(255, 'a'));
  // After a Backspace there is room for one more.
  HeadlessConsole d;
  d.screen.MoveCursor(1, 1);
  // Backspace brings the line down to 254 characters, so "b" takes the free place and "c" is
  // dropped.
  d.platform.Type(std::string(255, 'a')).Key(testing::kBackspace).Type("bc").Key(testing::kEnter);
  EXPECT_EQ(d.screen.ReadLine(""), std::string(254, 'a') + "b");
}

TEST(ReadLine, KeysWithoutACharacterAppendCodeZero) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 1);
  c.platform.Type("1").Key(testing::kF1).Key(testing::kDelete).Type("2").Key(testing::kEnter);
  // The explicit length is needed because the text contains zero bytes, at which a plain C string
  // would end. The literal is split so that the 2 is not read as part of the octal escape before
  // it.
  EXPECT_EQ(c.screen.ReadLine(""), std::string("1\0\0"
                                               "2",
                                               4));
  // The two zero codes stand in columns 4 and 5 between the digits and read back as blanks. Delete
  // adds a code like F1 and erases nothing.
  EXPECT_EQ(c.screen.Cell(5, 4).character, 0);
  EXPECT_EQ(c.At(5, 1, 6), "? 1  2");
}

TEST(ReadLine, ControlCharactersAreStoredInTheLine) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 1);
  // A tab neither ends the entry nor is expanded to blanks: one key gives one character in the
  // line.
  c.platform.Type("a").Key(testing::kTab).Type("b").Key(testing::kEnter);
  EXPECT_EQ(c.screen.ReadLine(""), "a\tb");
}

TEST(ReadLine, PromptIgnoresTheFitRuleAndWraps) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 75);
  c.platform.TypeLine("1");
  // PrintText would move these eight letters whole to row 6. A prompt is laid out from the cursor
  // instead: six letters reach column 80 and "gh? " continues below.
  c.screen.ReadLine("abcdefgh");
  EXPECT_EQ(c.At(5, 75, 6), "abcdef");
  EXPECT_EQ(c.At(6, 1, 5), "gh? 1");
}

TEST(ReadLine, EchoWrapsAtColumn80) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 70);
  c.platform.Type("1234567890ab");
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("F"); }));
  // "F? " takes columns 70-72, so eight typed characters fill 73-80 and the last four start row 6,
  // with the cursor in column 5.
  EXPECT_EQ(c.At(5, 70, 11), "F? 12345678");
  EXPECT_EQ(c.At(6, 1, 4), "90ab");
  EXPECT_EQ(c.platform.LastPresented().cursorRow, 6);
  EXPECT_EQ(c.platform.LastPresented().cursorColumn, 5);
}

TEST(ReadLine, BackspaceAcrossARowBoundary) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 77);
  // "? " and "ab" fill columns 77-80, and "cd" goes onto row 6. The third Backspace has to go from
  // column 1 of row 6 up to column 80 of row 5 to erase the "b".
  c.platform.Type("abcd").Key(testing::kBackspace).Key(testing::kBackspace);
  c.platform.Key(testing::kBackspace);
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine(""); }));
  EXPECT_EQ(c.At(5, 77, 4), "? a ");
  EXPECT_EQ(c.At(6, 1, 2), "  ");
  EXPECT_EQ(c.platform.LastPresented().cursorRow, 5);
  EXPECT_EQ(c.platform.LastPresented().cursorColumn, 80);
}

TEST(ReadLine, EchoOnRow24ScrollsOnlyWhenTheNextCharacterComes) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 75);
  c.platform.Type("xy");  // "ab? " fills 75-78; x 79, y 80
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("ab"); }));
  EXPECT_EQ(c.Row(1), RowOf('A'));
  EXPECT_EQ(c.At(24, 75, 6), "ab? xy");

  c.platform.Type("z");
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("ab"); }));
  // The second ReadLine's prompt followed the deferred scroll: check rows only.
  EXPECT_EQ(c.Row(1), RowOf('B'));
}

TEST(ReadLine, Row24WrapAndBackspaceBackUpTheScrolledRow) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 75);
  std::string line;
  // "y" fills column 80 and "z" forces the scroll, which lifts the prompt to row 23. Erasing "z"
  // and then "y" must follow the text to its new row; going by the row where typing began would
  // blank the wrong cell.
  c.platform.Type("xyz").Key(testing::kBackspace).Key(testing::kBackspace);
  EXPECT_TRUE(c.RunUntilIdle([&] { line = c.screen.ReadLine("ab"); }));
  EXPECT_EQ(c.Row(1), RowOf('B'));
  EXPECT_EQ(c.Row(25), RowOf('Y'));
  EXPECT_EQ(c.At(23, 75, 6), "ab? x ");
  EXPECT_EQ(c.Trimmed(24), "");
  EXPECT_EQ(c.platform.LastPresented().cursorRow, 23);
  EXPECT_EQ(c.platform.LastPresented().cursorColumn, 80);
}

TEST(ReadLine, BackspaceRightAfterFillingColumn80OfRow24NeverScrolls) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(24, 75);
  // Each Backspace after a full row takes back the pending wrap too. "y" and later "w" reach
  // column 80, but both are erased before another character can set off the scroll.
  c.platform.Type("xy").Key(testing::kBackspace).Type("w").Key(testing::kBackspace);
  c.platform.Key(testing::kBackspace).Key(testing::kEnter);
  EXPECT_EQ(c.screen.ReadLine("ab"), "");
  // Only Enter's line break scrolled.
  EXPECT_EQ(c.Row(1), RowOf('B'));
  EXPECT_EQ(c.At(23, 75, 6), "ab?   ");
  ExpectCursor(c, 24, 1);
}

TEST(ReadLine, EchoOnRow25WrapsToRow24) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(25, 77);
  c.platform.Type("abc").Key(testing::kEnter);
  EXPECT_EQ(c.screen.ReadLine(""), "abc");
  EXPECT_EQ(c.At(25, 77, 4), "? ab");  // row 25 stays; rows 1-24 scrolled
  EXPECT_EQ(c.Row(1), RowOf('C'));     // once for the wrap, once for Enter
  // "c" was echoed on row 24 after the wrap and moved up one row with Enter's line break.
  EXPECT_EQ(c.At(23, 1, 1), "c");
  ExpectCursor(c, 24, 1);
}

TEST(ReadNumberItem, ParsesAndStoresAsFloat) {
  struct Case {
    std::string typed;
    float value;
  };
  // A comma is no decimal mark, so "6,5" gives 6. An empty entry gives zero instead of asking
  // again, and "&H" introduces hexadecimal: 1F is 31.
  const Case cases[] = {{"4.7", 4.7f}, {"6,5", 6.0f}, {"", 0.0f}, {"0.01", 0.01f}, {"&H1F", 31.0f}};
  for (const Case& k : cases) {
    HeadlessConsole c;
    c.platform.TypeLine(k.typed);
    // Exact comparison works because both sides are floats rounded the same way; 4.7 written as a
    // double would not equal the stored value.
    EXPECT_EQ(c.screen.ReadNumberItem("V"), k.value) << "typed \"" << k.typed << "\"";
  }
}

TEST(ReadTextItem, TextItemRule) {
  struct Case {
    std::string typed;
    std::string item;
  };
  // Without an opening quote, leading blanks and tabs are dropped, trailing ones are kept and a
  // comma ends the item. With one, commas belong to the item until the closing quote, or to the
  // end of the line if there is none, and what follows the closing quote is discarded. A quote
  // further inside an unquoted item is an ordinary character.
  const Case cases[] = {
      {"HP 17, bicone", "HP 17"},
      {"  Marque HD17", "Marque HD17"},
      {"\tx", "x"},
      {"trailing  ", "trailing  "},
      {"\"A, B\" rest", "A, B"},
      {"  \"open quote, here", "open quote, here"},
      {"a\"b", "a\"b"},
      // Two quotes inside quotes are one; a lone one ends the item.
      {"\"a \"\"b\"\", c\" rest", "a \"b\", c"},
      {"\"a\"\"\"", "a\""},
      {",x", ""},
      {"", ""},
  };
  for (const Case& k : cases) {
    HeadlessConsole c;
    c.platform.TypeLine(k.typed);
    EXPECT_EQ(c.screen.ReadTextItem("Marque"), k.item) << "typed \"" << k.typed << "\"";
  }
}

// Break ---------------------------------------------------------------------

TEST(Break, EndsAtTheNextPrintWithTheScreenUnchanged) {
  HeadlessConsole c;
  c.screen.MoveCursor(3, 3);
  c.screen.PrintText("before");
  // A copy of the cells, taken before Break, to compare with both the screen and the last
  // presented frame after the exit.
  const CellGrid before = c.screen.CurrentFrame().cells;
  c.platform.Break().Type("12");
  EXPECT_TRUE(c.screen.KeyWaiting());  // polling alone does nothing
  try {
    c.screen.PrintText("after");
    // Reached only if PrintText returned normally. The expected way out is the ProgramExit that
    // the platform throws in place of ending the process.
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(c.screen.CurrentFrame().cells, before);
  EXPECT_EQ(c.platform.LastPresented().cells, before);
  EXPECT_FALSE(c.screen.KeyWaiting()) << "queued keys are discarded";
}

// At a prompt the echo of the next key is the next output: the program ends
// there, the key shown, without waiting for Enter.
TEST(Break, ALineEntryEndsAtTheEchoOfTheNextKey) {
  HeadlessConsole c;
  c.platform.Break().TypeLine("12");
  try {
    c.screen.ReadNumberItem("V");
    ADD_FAILURE() << "the entry went on to Enter";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  // The prompt is still drawn in full although Break was queued first. The exit comes after the
  // echo of the first key, so "2" does not appear.
  EXPECT_EQ(c.Trimmed(1), "V? 1");
  EXPECT_EQ(c.platform.LastPresented().cells[0][3].character, '1') << "the last frame shows it";
}

TEST(Break, PrintNumberChecksToo) {
  HeadlessConsole c;
  c.platform.Break();
  c.screen.MoveCursor(1, 1);
  // No key is polled beforehand, so the number output itself has to notice the Break, and before
  // it writes anything.
  EXPECT_THROW(c.screen.PrintNumber(5), ProgramExit);
  EXPECT_EQ(c.Trimmed(1), "");
}

// A saved frame put back: the same cells and cursor, and no scroll left
// pending from what was printed in between.
TEST(RestoreFrame, PutsBackCellsAndCursorWithoutAPendingScroll) {
  HeadlessConsole c;
  FillRows(c);
  c.screen.MoveCursor(7, 12);
  const Frame saved = c.screen.CurrentFrame();
  c.screen.SetColor(kCyan);
  c.screen.ClearScreen();
  c.screen.MoveCursor(24, 71);
  // Together with the color change, the clearing and the cursor move, this disturbs everything the
  // restore is then checked for: cells, cursor and pending scroll.
  c.screen.PrintText("0123456789");  // ends in column 80 of row 24
  ASSERT_TRUE(c.screen.WrapPending());
  c.screen.SetColor(kLightGrey);
  c.screen.RestoreFrame(saved);
  EXPECT_TRUE(c.screen.CurrentFrame().cells == saved.cells);
  ExpectCursor(c, 7, 12);
  EXPECT_FALSE(c.screen.WrapPending());
  c.screen.PrintText("x");
  // The print acts as a probe: "x" lands at the saved cursor position, and a leftover wrap would
  // have scrolled first. Row takes a first and a last column here, unlike At, which takes a
  // length.
  EXPECT_EQ(c.Row(7, 12, 12), "x");
  EXPECT_EQ(c.Row(1), RowOf('A'));  // nothing scrolled
}

TEST(EndProgram, ExitsWithStatusZeroLeavingTheScreen) {
  HeadlessConsole c;
  c.screen.MoveCursor(4, 4);
  c.screen.PrintText("stay");
  try {
    c.screen.EndProgram();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  // Ending presents the screen as it stands, so the last frame still shows the text instead of a
  // cleared page.
  EXPECT_EQ(c.platform.LastPresented().cells, c.screen.CurrentFrame().cells);
  EXPECT_EQ(c.At(4, 4, 4), "stay");
}

}  // namespace
}  // namespace kaldorex::console
