// Entries longer than their row: whatever the typed text wrote past its
// place goes once the entry is read, so nothing is left over other text.
#include <gtest/gtest.h>

#include <string>

#include "console/fields.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using testing::HeadlessConsole;

// A field on `row` whose blank-out, when `blanks` is not 0, covers columns
// 14 on.
NumericField Field(int row, int blanks, BlankOutTime when = BlankOutTime::kBeforeAttempt) {
  return {.row = row,
          .prompt = "Diamètre (cm)",
          .tests = Between(5, 50),
          .message = " 5 < D < 50 ",
          .blankColumn = 14,
          .blanks = blanks,
          .blankOutTime = when};
}

bool RowHasDigit(const HeadlessConsole& c, int row) {
  return c.Row(row).find_first_of("0123456789") != std::string::npos;
}

TEST(LongEntry, RefusedEntryIsWipedOnEveryRowItWrote) {
  // The prompt and "? " take columns 1-15; 150 ones run to row 10.
  const std::string ones(150, '1');
  const struct {
    const char* name;
    BlankOutTime when;
  } cases[] = {
      {"blank-out before each attempt", BlankOutTime::kBeforeAttempt},
      {"blank-out after the entry", BlankOutTime::kAfterEntry},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    HeadlessConsole c;
    c.screen.MoveCursor(8, 60);
    c.screen.PrintText("kept");  // written over by the echo, then wiped
    c.platform.TypeLine(ones);
    EXPECT_TRUE(c.RunUntilIdle([&] { ReadNumberInRange(c.screen, Field(8, 20, k.when)); }));
    for (int row = 8; row <= 10; ++row) EXPECT_FALSE(RowHasDigit(c, row)) << "row " << row;
    EXPECT_EQ(c.Trimmed(25), std::string(9, ' ') + " 5 < D < 50");
  }
}

TEST(LongEntry, AcceptedOrUnwipedEntryKeepsOnlyItsOwnRow) {
  // 20 then letters, which end the number: accepted, and 100 cells long.
  const std::string typed = "20" + std::string(98, 'x');
  HeadlessConsole c;
  c.screen.MoveCursor(9, 1);
  c.screen.PrintText("row nine");
  c.platform.TypeLine(typed);
  EXPECT_EQ(ReadNumberInRange(c.screen, Field(8, 20)), 20.0f);
  EXPECT_EQ(c.Row(8), "Diamètre (cm)? " + typed.substr(0, 65));
  EXPECT_EQ(c.Trimmed(9), "");

  // A field without blank-out keeps a refused entry on its row, as typed,
  // but not what ran past it.
  HeadlessConsole d;
  d.platform.TypeLine(std::string(100, '9'));
  EXPECT_TRUE(d.RunUntilIdle([&] { ReadNumberInRange(d.screen, Field(8, 0)); }));
  EXPECT_EQ(d.Row(8), "Diamètre (cm)? " + std::string(65, '9'));
  EXPECT_EQ(d.Trimmed(9), "");
}

TEST(LongEntry, TextFieldKeepsItsTextAndOnlyItsOwnRow) {
  // "Marque? " takes columns 1-8: 72 letters stay on row 8, 78 ran further.
  const std::string brand(150, 'b');
  HeadlessConsole c;
  c.screen.MoveCursor(8, 1);
  c.platform.TypeLine(brand);
  EXPECT_EQ(ReadTextField(c.screen, "Marque"), brand);
  EXPECT_EQ(c.Row(8), "Marque? " + brand.substr(0, 72));
  EXPECT_EQ(c.Trimmed(9), "");
  EXPECT_EQ(c.Trimmed(10), "");
}

TEST(LongEntry, AnEntryThatScrolledIsStillWipedWhereItNowStands) {
  // On row 24 the echo scrolls the screen up, then the line break again.
  HeadlessConsole c;
  c.platform.TypeLine(std::string(120, '7'));
  EXPECT_TRUE(c.RunUntilIdle([&] { ReadNumberInRange(c.screen, Field(24, 20)); }));
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(c.Row(row).find('7'), std::string::npos) << "row " << row;
  }
}

// A prompt that ends in column 80 of row 24: the typing starts on the row
// the first key scrolls in, and a refused entry is wiped there, while the
// prompt, scrolled up a row, stays whole.
TEST(LongEntry, AnEntryAfterAPromptEndingInColumn80OfRow24) {
  const std::string prompt(78, 'p');  // with "? ", columns 1-80
  const NumericField field{.row = 24,
                           .prompt = prompt,
                           .tests = Between(5, 50),
                           .message = " 5 < D < 50 ",
                           .blankColumn = 1,
                           .blanks = 80,  // row 24 is blanked before each attempt
                           .blankOutTime = BlankOutTime::kBeforeAttempt};
  HeadlessConsole c;
  c.platform.TypeLine("99");
  c.platform.TypeLine("20");
  EXPECT_EQ(ReadNumberInRange(c.screen, field), 20.0f);
  // Each entry scrolled twice (its first key, then its line end); the
  // prompts were written on row 24 and now stand on rows 20 and 22.
  EXPECT_EQ(c.Row(20), prompt + "? ");
  EXPECT_EQ(c.Trimmed(21), "");
  EXPECT_EQ(c.Row(22), prompt + "? ");
  EXPECT_EQ(c.Trimmed(23), "20");
  EXPECT_EQ(c.Trimmed(24), "");
}

}  // namespace
}  // namespace kaldorex::console
