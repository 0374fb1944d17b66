/*
 * Drives range-checked number entry on a scripted console: keys are queued first,
 * ReadNumberInRange then consumes them, and the tests read back the returned float, the text of
 * the rows and the colors of the cells. An accepted entry makes the call return, while a refused
 * one puts a message on row 25 and asks again. A refusal with no further entry therefore leaves
 * the call waiting for keys, which the tests see as RunUntilIdle returning true. Each test builds
 * its own console, so no screen state or queued key passes between tests.
 */
#include "console/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "console/message_line.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;

const ColorAttribute kMessageColor{kYellow, kRed, true};
// The color expected to be current after a message or an accepted entry, whatever was set before.
const ColorAttribute kPlain{kLightGrey, kBlack, false};

// A field in the usual style: blank-out before each attempt, both bounds inclusive.
NumericField FrField() {
  // The prompt fills columns 1-31 and "? " takes 32-33, so typing starts in column 34. The 20
  // blanks from column 32 wipe the question mark and up to 18 typed characters but leave the
  // prompt alone.
  return {.row = 5,
          .promptColumn = 1,
          .prompt = "Fréquence de résonance Fr (Hz) ",
          .tests = {AtLeast(10), AtMost(200)},
          .message = " 10 < Fr < 200 ",
          .blankColumn = 32,
          .blanks = 20,
          .blankOutTime = BlankOutTime::kBeforeAttempt};
}

void ExpectMessageShown(const HeadlessConsole& c, const std::string& message) {
  // size() counts bytes, so this helper suits messages whose characters take one byte each; an
  // accented letter in UTF-8 would make the expected span too long.
  const int length = static_cast<int>(message.size());
  EXPECT_EQ(c.At(25, 10, length), message);
  for (int col = 10; col < 10 + length; ++col) {
    EXPECT_EQ(c.screen.Cell(25, col).color, kMessageColor) << "column " << col;
  }
  // The neighbors on both sides must be plain, so the colored band is exactly as wide as the
  // message.
  EXPECT_EQ(c.screen.Cell(25, 9).color, kPlain);
  EXPECT_EQ(c.screen.Cell(25, 10 + length).color, kPlain);
}

TEST(ShowRangeError, BlinkingYellowOnRedFromColumn10ThenPlainColors) {
  HeadlessConsole c;
  c.screen.SetColor(kCyan);
  ShowRangeError(c.screen, " 0,1 < Rcc < 32 ");
  ExpectMessageShown(c, " 0,1 < Rcc < 32 ");
  // Cyan was current before the call, so this shows that the color is set to plain and not put
  // back to what it was.
  EXPECT_EQ(c.screen.CurrentColor(), kPlain);
  EXPECT_EQ(c.screen.Border(), kBlack);
}

TEST(ClearMessageLine, BlanksColumns1To70OfRow25Only) {
  HeadlessConsole c;
  c.screen.MoveCursor(25, 1);
  // Filling the row up to column 80 makes the place where the clearing stops visible: ten x's must
  // survive.
  c.screen.PrintText(std::string(80, 'x'));
  ShowRangeError(c.screen, " message ");
  ClearMessageLine(c.screen);
  EXPECT_EQ(c.Row(25), std::string(70, ' ') + std::string(10, 'x'));
  // The message covered columns 10-18, so column 15 had its colors; clearing must reset the color
  // as well as the character.
  EXPECT_EQ(c.screen.Cell(25, 15).color, kPlain);
  EXPECT_EQ(c.Row(1), std::string(80, ' ')) << "no scroll after column 70";
}

TEST(ReadNumberInRange, AcceptedValueClearsTheMessageLine) {
  HeadlessConsole c;
  c.platform.TypeLine("50");
  EXPECT_EQ(ReadNumberInRange(c.screen, FrField()), 50.0f);
  EXPECT_EQ(c.Trimmed(5), "Fréquence de résonance Fr (Hz) ? 50");
  EXPECT_EQ(c.Trimmed(25), "");
  EXPECT_EQ(c.screen.CurrentColor(), kPlain);
}

TEST(ReadNumberInRange, RejectedValueShowsTheMessageAndAsksAgain) {
  HeadlessConsole c;
  c.platform.TypeLine("5000");
  // True means the call was still waiting for a key when the script ran out, so 5000 was not
  // accepted.
  EXPECT_TRUE(c.RunUntilIdle([&] { ReadNumberInRange(c.screen, FrField()); }));
  // The blank-out wiped the wrong entry and the prompt shows again.
  EXPECT_EQ(c.Trimmed(5), "Fréquence de résonance Fr (Hz) ?");
  EXPECT_EQ(c.Trimmed(6), "");
  ExpectMessageShown(c, " 10 < Fr < 200 ");
  const auto& shown = c.platform.LastPresented();
  EXPECT_TRUE(shown.cursorVisible);
  EXPECT_EQ(shown.cursorRow, 5);
  EXPECT_EQ(shown.cursorColumn, 34);
}

TEST(ReadNumberInRange, MessageStaysWhileTypingAgainAndGoesOnAcceptance) {
  HeadlessConsole c;
  // No Enter follows the "1", so the script ends in the middle of the second attempt, before that
  // number is judged.
  c.platform.TypeLine("abc").Type("1");  // "abc" reads as 0
  EXPECT_TRUE(c.RunUntilIdle([&] { ReadNumberInRange(c.screen, FrField()); }));
  ExpectMessageShown(c, " 10 < Fr < 200 ");
  EXPECT_EQ(c.Trimmed(5), "Fréquence de résonance Fr (Hz) ? 1");

  HeadlessConsole d;
  // 9 and 201 each miss a bound by one and are refused; 200 equals the upper bound and passes.
  d.platform.TypeLine("9").TypeLine("201").TypeLine("200");
  EXPECT_EQ(ReadNumberInRange(d.screen, FrField()), 200.0f);
  EXPECT_EQ(d.Trimmed(25), "");
  EXPECT_EQ(d.Trimmed(5), "Fréquence de résonance Fr (Hz) ? 200");
}

TEST(ReadNumberInRange, BoundSensesAndFloatEdges) {
  struct Case {
    BoundTest test;
    std::string typed;
    bool accepted;
  };
  // The typed number is rounded to a float and then compared with a bound of higher precision. 0.1
  // becomes 0.100000001 as a float, so it passes AtLeast(0.1) but fails AtMost(0.1). Unreadable or
  // empty text counts as 0, which fails AtLeast(1) and passes AtLeast(-1), and "6,5" stops at the
  // comma and counts as 6.
  const Case cases[] = {
      {AtLeast(5), "5", true},        {AtLeast(5), "4.9999", false},
      {Above(1), "1", false},         {Above(1), "1.0000001", true},
      {AtMost(10), "10", true},       {AtMost(10), "10.000001", false},
      {Below(10), "10", false},       {Below(10), "9.99999", true},
      {AtLeast(0.01), "0.01", false},  // 0.0099999998 as a float
      {AtLeast(0.05), "0.05", true},  {AtLeast(0.1), "0.1", true},
      {AtMost(0.1), "0.1", false},    {AtLeast(0.5), "0.5", true},
      {AtMost(1.5), "1.5", true},     {Above(0.5), "0.5", false},
      {AtLeast(1), "", false},        {AtLeast(-1), "abc", true},
      {AtLeast(6), "6,5", true},      {AtLeast(6.5), "6,5", false},
  };
  for (const Case& k : cases) {
    HeadlessConsole c;
    NumericField field;
    field.tests = {k.test};
    field.message = " hors limites ";
    c.platform.TypeLine(k.typed);
    bool waiting = c.RunUntilIdle([&] { ReadNumberInRange(c.screen, field); });
    EXPECT_EQ(!waiting, k.accepted) << "typed \"" << k.typed << "\" bound " << k.test.bound;
    // The message must be there exactly when the entry was refused, so both directions are checked
    // for each case.
    EXPECT_EQ(c.At(25, 10, 5) == " hors", !k.accepted) << "typed \"" << k.typed << "\"";
  }
}

TEST(ReadNumberInRange, ValuesBeyondTheFloatRangeFailEveryField) {
  struct Case {
    std::vector<BoundTest> tests;
    std::string typed;
  };
  // These numbers fit a double but become infinite as a float. Infinity would satisfy Above(0),
  // and minus infinity Below(0) and AtMost(5), so in the last four cases the bounds alone cannot
  // cause the refusal: an infinite value has to be refused in its own right.
  const Case cases[] = {
      {{AtLeast(0), AtMost(1000)}, "1E50"},
      {{AtLeast(0), AtMost(1000)}, "1E39"},
      {{Above(0)}, "1E50"},
      {{Above(0)}, "1E300"},
      {{Below(0)}, "-1E50"},
      {{AtMost(5)}, "-1E39"},
  };
  for (const Case& k : cases) {
    HeadlessConsole c;
    NumericField field;
    field.tests = k.tests;
    field.message = " hors limites ";
    c.platform.TypeLine(k.typed);
    EXPECT_TRUE(c.RunUntilIdle([&] { ReadNumberInRange(c.screen, field); }))
        << "typed \"" << k.typed << "\" was accepted";
    EXPECT_EQ(c.At(25, 10, 14), " hors limites ") << "typed \"" << k.typed << "\"";
  }
}

TEST(ReadNumberInRange, TestsRunInOrderOnTheStoredValue) {
  // A bound computed from an earlier value, compared so that equality fails.
  const float f1 = 1000;
  NumericField field;
  // With f1 = 1000 the function compares 10 * f2 with 11000: 1100 gives exactly 11000 and fails,
  // 1100.01 gives about 11000.1 and passes. 1100 is well above the bound of 0 given beside the
  // function, so it is the function's answer that decides.
  field.tests = {AtLeast(22),
                 BoundTest{Relation::kAtLeast, 0, [f1](float f2) { return 10.0 * f2 > 11.0 * f1; }},
                 AtMost(20000)};
  field.message = " f2 > 1,1 f1 ";
  HeadlessConsole c;
  c.platform.TypeLine("1100").TypeLine("1100.01");
  EXPECT_EQ(ReadNumberInRange(c.screen, field), 1100.01f);
}

TEST(ReadNumberInRange, BlankOutAfterEntryAndEcho) {
  // Without a prompt text the "? " still appears, in columns 40-41, and typing starts in column
  // 42. The 12 blanks cover columns 40-51, so the label drawn by the caller stays.
  const NumericField field{.row = 8,
                           .promptColumn = 40,
                           .tests = {Above(0), AtMost(100)},
                           .message = " 0 < Zmax < 100 ",
                           .blankColumn = 40,
                           .blanks = 12,
                           .blankOutTime = BlankOutTime::kAfterEntry,
                           .echoColumn = 40,
                           .echoMask = "##.##"};
  HeadlessConsole c;
  c.screen.MoveCursor(8, 1);
  c.screen.PrintText("Zmax");
  c.platform.TypeLine("0").Type("3.4");
  EXPECT_TRUE(c.RunUntilIdle([&] { ReadNumberInRange(c.screen, field); }));
  // The rejected entry was wiped right after Enter; the new one is being typed.
  EXPECT_EQ(c.At(8, 40, 12), "? 3.4       ");
  ExpectMessageShown(c, " 0 < Zmax < 100 ");

  HeadlessConsole d;
  d.screen.MoveCursor(8, 1);
  d.screen.PrintText("Zmax");
  d.platform.TypeLine("0").TypeLine("3.456");
  // The mask rounds just the echo; the returned value keeps its third decimal.
  EXPECT_EQ(ReadNumberInRange(d.screen, field), 3.456f);
  EXPECT_EQ(d.Trimmed(8), "Zmax" + std::string(35, ' ') + " 3.46");
  // The typed "? 3.456" reached column 46 and the echo ends in column 44. The blank-out has to
  // come before the echo: without it "56" would remain, and after it the echo itself would be
  // lost.
  EXPECT_EQ(d.At(8, 40, 12), " 3.46       ");
  EXPECT_EQ(d.Trimmed(25), "");
}

TEST(ReadNumberInRange, ExtrasAreDrawnAfterTheBlankOutBeforeEachAttempt) {
  int drawn = 0;
  NumericField field = FrField();
  // The extras leave the cursor behind column 25, so the field must place it again before the user
  // types.
  field.extras = [&drawn](TextScreen& screen) {
    ++drawn;
    screen.MoveCursor(5, 25);
    screen.PrintText("Hz");
  };
  field.prompt = "Fr";
  HeadlessConsole c;
  c.platform.TypeLine("1").TypeLine("2").TypeLine("20");
  EXPECT_EQ(ReadNumberInRange(c.screen, field), 20.0f);
  // 1 and 2 are refused and 20 is accepted: three attempts, one drawing for each.
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(c.At(5, 1, 26), "Fr? 20                  Hz");
}

TEST(ReadNumberInRange, EntryColorForPromptAndTypingThenLightGrey) {
  NumericField field = FrField();
  field.entryColor = kCyan;
  HeadlessConsole c;
  // The refused 1 is there on purpose: showing the message changes the color, so cyan has to be
  // set again for the second attempt.
  c.platform.TypeLine("1").TypeLine("100");
  EXPECT_EQ(ReadNumberInRange(c.screen, field), 100.0f);
  // Column 1 belongs to the prompt, 33 is the space after the question mark and 35 holds the
  // second digit of 100.
  EXPECT_EQ(c.screen.Cell(5, 1).color.foreground, kCyan);
  EXPECT_EQ(c.screen.Cell(5, 33).color.foreground, kCyan);
  EXPECT_EQ(c.screen.Cell(5, 35).color.foreground, kCyan);
  EXPECT_EQ(c.screen.CurrentColor(), kPlain);
}

TEST(ReadNumberInRange, WithoutBlankOutTheWrongEntryStays) {
  NumericField field{
      .row = 6, .promptColumn = 1, .prompt = "Z", .tests = {Above(1)}, .message = " Z > 1 "};
  HeadlessConsole c;
  // 123 passes the single bound, so the call returns at once and the 8 is not read.
  c.platform.TypeLine("123").TypeLine("8");
  EXPECT_EQ(ReadNumberInRange(c.screen, field), 123.0f);
  HeadlessConsole d;
  d.platform.TypeLine("12345").TypeLine("8");
  field.tests = {Above(1), AtMost(100)};
  EXPECT_EQ(ReadNumberInRange(d.screen, field), 8.0f);
  // The second attempt starts in column 4 again and replaces just the first digit. The result is
  // still 8, because the value comes from the keys and not from the cells on the row.
  EXPECT_EQ(d.Trimmed(6), "Z? 82345");  // typed over the old entry
}

}  // namespace
}  // namespace kaldorex::console

namespace kaldorex::console {
namespace {

// A field that takes at most a few characters ignores the keys past them,
// typed or pasted, while Backspace still makes room; the value is read from
// what was kept.
TEST(ReadNumberInRange, EntryKeepsToTheFieldsLength) {
  NumericField field = FrField();
  field.maxLength = 3;
  // With a limit of 3, "1505" keeps 150. "1999" keeps 199, Backspace leaves 19 and the 5 then
  // fits, giving 195. All three results lie within 10 to 200, so the first entry is accepted.
  const struct {
    const char* name;
    std::vector<testing::TypedKey> keys;
    float value;
  } cases[] = {
      {"typed", {"1", "5", "0", "5"}, 150},
      {"erased", {"1", "9", "9", "9", testing::kBackspace, "5"}, 195},
      {"pasted", {testing::Paste("12345")}, 123},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole console;
    for (const testing::TypedKey& key : c.keys) console.platform.Key(key);
    // Enter must still end an entry that is already full.
    console.platform.Key(testing::kEnter);
    EXPECT_EQ(ReadNumberInRange(console.screen, field), c.value);
    EXPECT_EQ(console.Trimmed(5),
              "Fréquence de résonance Fr (Hz) ? " + std::to_string(static_cast<int>(c.value)));
  }
}

}  // namespace
}  // namespace kaldorex::console
