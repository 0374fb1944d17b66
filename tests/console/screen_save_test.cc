// F2 saves the screen as text wherever keys are taken: the text handed to
// the device, the notice on row 25 and what is left after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/box.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/message_line.h"
#include "console/screen_text.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;
using testing::kEnter;
using testing::kF2;

// getline drops each newline and yields no empty line after the last one, so 25 rows that each end
// in a newline give 25 lines, not 26.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A screen with a frame, accents and symbols, a range message on row 25 and
// a footer key at its right end.
void DrawSample(TextScreen& screen) {
  screen.ClearScreen();
  // Rows 1 to 3, columns 10 to 30: nine blanks come before the frame in the saved text.
  DrawFrame(screen, 1, 10, 3, 30, kDarkGrey);
  screen.MoveCursor(2, 12);
  screen.PrintText("Diamètre µ² ±");
  screen.MoveCursor(5, 1);
  screen.PrintText("   Volume     46 L   ");
  ShowRangeError(screen, "1 L < V < 1000 L");
  screen.MoveCursor(25, 71);
  screen.SetColor(kGreen);
  screen.PrintText("4:Courbes");
  screen.SetColor(kLightGrey);
  // The cursor is left away from row 25, so a notice that moved it would be noticed.
  screen.MoveCursor(7, 1);
}

TEST(ScreenSave, TheTextIsTheScreenAsShownLineByLine) {
  HeadlessConsole c;
  DrawSample(c.screen);
  c.platform.Key(kF2).Type("5");
  // The poll meets F2 first, saves, and goes on to the 5 within the same call.
  EXPECT_EQ(c.screen.PollKey(), console::Key::Character('5'))
      << "F2 itself is no key for the screen";
  ASSERT_EQ(c.platform.SaveCount(), 1);
  const std::string& text = c.platform.LastSavedText();
  ASSERT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 25u);
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(lines[row - 1], c.Trimmed(row)) << row;
  EXPECT_EQ(lines[0], "         ╔═══════════════════╗");
  EXPECT_EQ(lines[1], "         ║ Diamètre µ² ±     ║");
  EXPECT_EQ(lines[4], "   Volume     46 L") << "inner blanks kept, trailing ones dropped";
  // A blank row still gives a line, which keeps line n of the text equal to row n of the screen.
  EXPECT_EQ(lines[5], "");
  // Nine blanks, 16 characters of message and 45 blanks make 70 cells, so the footer key starts at
  // column 71 as drawn.
  EXPECT_EQ(lines[24],
            std::string(9, ' ') + "1 L < V < 1000 L" + std::string(45, ' ') + "4:Courbes");
}

TEST(ScreenSave, NoticeOnRow25ForTwoSecondsHoldingNoKeyThenTheRowAsItWas) {
  struct Case {
    const char* name;
    ScreenSave outcome;
    std::string notice;
    ColorAttribute color;
  };
  // Longer than the room left: the words before the reason take 23 cells, so 47 of the 80
  // characters fit up to column 70.
  const std::string longReason(80, 'x');
  const std::vector<Case> cases = {
      {"saved",
       {true, "kaldorex-20261226-145105-2.txt", {}},
       "Écran enregistré : kaldorex-20261226-145105-2.txt",
       {kLightGreen, kBlack, false}},
      {"not saved",
       {false, {}, "No such file or directory"},
       "Écran non enregistré : No such file or directory",
       {kYellow, kRed, true}},
      {"a long reason cut at column 70",
       {false, {}, longReason},
       "Écran non enregistré : " + longReason.substr(0, 70 - 23),
       {kYellow, kRed, true}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    HeadlessConsole c;
    DrawSample(c.screen);
    const Frame before = c.screen.CurrentFrame();
    c.platform.saveOutcome = t.outcome;
    // Two keys follow F2: the first shows that polling is not held up, the second stays queued
    // while the notice is examined.
    c.platform.Key(kF2).Type("12");
    EXPECT_EQ(c.screen.PollKey(), console::Key::Character('1'));
    EXPECT_EQ(c.platform.Clock(), 0.0) << "the key after F2 acts at once";

    // What was presented includes the notice, while CurrentFrame gives the cells beneath it; the
    // checks below need both.
    const Frame shown = c.platform.LastPresented();
    HeadlessConsole notice;  // the notice's cells, read as a screen
    notice.screen.RestoreFrame(shown);
    EXPECT_EQ(notice.Trimmed(25).substr(0, t.notice.size()), t.notice);
    EXPECT_EQ(notice.Row(25, 71, 80), "4:Courbes ") << "columns 71-80 left alone";
    // Counted in CP437, one byte a cell, because the accented letters take two bytes in UTF-8. The
    // saved notice is 49 cells long, so columns 50 to 70 must be blank.
    const int length = static_cast<int>(ToCp437(t.notice).size());
    EXPECT_EQ(shown.cells[24][0].color, t.color);
    EXPECT_EQ(shown.cells[24][length - 1].color, t.color);
    if (length < 70) {
      EXPECT_EQ(notice.Row(25, length + 1, 70), std::string(70 - length, ' '));
    }
    for (int r = 0; r < kRows - 1; ++r) EXPECT_EQ(shown.cells[r], before.cells[r]) << r + 1;

    EXPECT_EQ(c.screen.CurrentFrame().cells, before.cells) << "the notice is over the cells";
    EXPECT_EQ(c.screen.CursorRow(), before.cursorRow);
    EXPECT_EQ(c.screen.CursorColumn(), before.cursorColumn);
    EXPECT_EQ(c.screen.PollKey(), console::Key::Character('2')) << "keys typed meanwhile are kept";

    // Waiting for the next key, the notice ends on time and row 25 is back.
    EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.WaitForKey(); }));
    // The polls took no time, so the two seconds counted from F2 end at exactly 2.0 on the
    // platform's clock.
    EXPECT_EQ(c.platform.Clock(), 2.0);
    EXPECT_EQ(c.platform.LastPresented().cells, before.cells);
  }
}

// Keys go on acting under the notice: what the program writes on row 25
// meanwhile shows once it ends; F2 again saves at once and shows its own
// notice for two seconds more; Ctrl+C ends the program as anywhere.
TEST(ScreenSave, TheNoticeHoldsNoKey) {
  HeadlessConsole written;
  DrawSample(written.screen);
  written.platform.Key(kF2).Type("1");
  // WaitForKey passes over F2, which saves and starts the notice, and leaves the 1 for PollKey to
  // take.
  written.screen.WaitForKey();
  written.screen.PollKey();
  ShowRangeError(written.screen, "0 < Le < 20 mH");
  written.screen.Pause(0.5);
  EXPECT_EQ(written.platform.LastPresented().cells[24][0].character, 0x90) << "É: still the notice";
  EXPECT_TRUE(written.RunUntilIdle([&] { written.screen.WaitForKey(); }));
  // Still 2.0 and not 2.5: neither the new message nor the pause extends the notice.
  EXPECT_EQ(written.platform.Clock(), 2.0);
  HeadlessConsole after;
  after.screen.RestoreFrame(written.platform.LastPresented());
  EXPECT_EQ(after.Row(25), written.Row(25));
  EXPECT_NE(after.Row(25).find("0 < Le < 20 mH"), std::string::npos);

  HeadlessConsole again;
  DrawSample(again.screen);
  again.platform.saveOutcome.name = "kaldorex-20260101-120000-2.txt";
  again.platform.Key(kF2);
  // Leaves the first notice half a second to run when the second F2 comes.
  again.screen.Pause(1.5);
  again.platform.Key(kF2);
  // The question itself handles the queued F2: the save is made and no key is reported.
  EXPECT_FALSE(again.screen.KeyWaiting());
  EXPECT_EQ(again.platform.SaveCount(), 2);
  EXPECT_EQ(again.platform.Clock(), 1.5) << "saved again at once";
  // The clock is now at 2.5, past the 2.0 where the first notice would have ended but before the
  // second's end at 3.5.
  again.screen.Pause(1.0);
  HeadlessConsole shown;
  shown.screen.RestoreFrame(again.platform.LastPresented());
  // The 19 cells of the opening words and the 30 of the file name make 49.
  EXPECT_EQ(shown.Row(25, 1, 49), "Écran enregistré : kaldorex-20260101-120000-2.txt")
      << "the second notice lasts its own two seconds";

  HeadlessConsole broken;
  broken.platform.Key(kF2).Break().Type("7");
  // The break ends the program from within the read, before the 7 is reached and with no time
  // spent on the notice.
  EXPECT_THROW(broken.screen.ReadLine("V"), testing::ProgramExit);
  EXPECT_EQ(broken.platform.Clock(), 0.0);
}

// Every way a screen takes keys lets F2 pass it by; the screen sees the
// keys around it in their order.
TEST(ScreenSave, EveryWayOfTakingKeysSavesOnF2AndSkipsIt) {
  struct Case {
    const char* name;
    std::vector<testing::TypedKey> keys;
    // Each way of taking keys returns its result as text, so a digit, a character and a yes or no
    // share one comparison.
    std::function<std::string(TextScreen&)> take;
    std::string taken;
  };
  const std::vector<Case> cases = {
      {"a menu key",
       {kF2, "3"},
       [](TextScreen& s) { return std::to_string(s.ReadMenuKey()); },
       "3"},
      {"F2 alone: no key waiting",
       {kF2},
       [](TextScreen& s) { return std::string(s.KeyWaiting() ? "yes" : "no"); },
       "no"},
      {"two F2 in a row",
       {kF2, kF2, "7"},
       [](TextScreen& s) { return std::string(1, s.PollKey()->character); },
       "7"},
      {"waiting for a key",
       {kF2, " "},
       [](TextScreen& s) {
         // Waiting does not consume the key, so the poll after it still finds the blank.
         s.WaitForKey();
         return std::string(1, s.PollKey()->character);
       },
       " "},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    HeadlessConsole c;
    for (const testing::TypedKey& key : t.keys) c.platform.Key(key);
    EXPECT_EQ(t.take(c.screen), t.taken);
    // One save for each F2 in the list, so two in a row must save twice and not be merged.
    EXPECT_EQ(c.platform.SaveCount(),
              static_cast<int>(std::count(t.keys.begin(), t.keys.end(), testing::TypedKey(kF2))));
  }
}

TEST(ScreenSave, AtALineEntryF2IsNotTyped) {
  HeadlessConsole c;
  c.screen.MoveCursor(3, 1);
  c.platform.Type("12").Key(kF2).Type("3").Key(kEnter);
  EXPECT_EQ(c.screen.ReadLine("Fr="), "123");
  EXPECT_EQ(c.Trimmed(3), "Fr=? 123");
  ASSERT_EQ(c.platform.SaveCount(), 1);
  // Index 2 is row 3. F2 is handled in its turn among the keys, so the saved text has the 12 but
  // not yet the 3.
  EXPECT_EQ(Lines(c.platform.LastSavedText())[2], "Fr=? 12") << "the entry as it stood";

  HeadlessConsole empty;  // no blank code-0 character on an empty line
  empty.platform.Key(kF2).Key(kEnter);
  EXPECT_EQ(empty.screen.ReadLine("V"), "");
}

TEST(ScreenSave, FileNameIsTheLocalTimeWithACopyNumber) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 0 is January and appears as 01 in
  // the name.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  EXPECT_EQ(ScreenFileName(t), "kaldorex-20260102-030405.txt");
  EXPECT_EQ(ScreenFileName(t, 2), "kaldorex-20260102-030405-2.txt");
  // The date and time parts are padded with zeros to a fixed width, the copy number is not: 2
  // gives -2 and 12 gives -12.
  EXPECT_EQ(ScreenFileName(t, 12), "kaldorex-20260102-030405-12.txt");
}

}  // namespace
}  // namespace kaldorex::console
