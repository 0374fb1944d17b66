/*
 * Runs screens on a scripted console and checks what they leave on it. Keys are queued on the
 * platform first; the screen then runs until it returns or the script is empty, and the checks
 * read the cells of the screen model afterwards. The checks for field and footer cases build a new
 * console for each case, so no key or message carries over to the next.
 */
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include "console/colors.h"
#include "console/masks.h"

namespace kaldorex::testing {

// Each cell holds one whole UTF-8 character, so é2 at column 3 takes columns 3 and 4. Where pieces
// overlap the later one wins, and `at` throws std::out_of_range for a character placed outside
// columns 1 to kColumns.
std::string Compose(const std::vector<std::pair<int, std::string>>& pieces) {
  std::vector<std::string> cells(console::kColumns, " ");
  for (const auto& [column, text] : pieces) {
    std::size_t cell = static_cast<std::size_t>(column - 1);
    for (std::size_t i = 0; i < text.size(); ++cell) {
      // Counts the lead byte and the continuation bytes (10xxxxxx) after it: 2 for é.
      std::size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      cells.at(cell) = text.substr(i, n);
      i += n;
    }
  }
  while (!cells.empty() && cells.back() == " ") cells.pop_back();
  std::string row;
  for (const std::string& c : cells) row += c;
  return row;
}

std::string Shown(std::string_view mask, std::initializer_list<double> values) {
  std::string text;
  for (const std::string& piece : console::FormatUsing(mask, values)) text += piece;
  return text;
}

void TypeLines(HeadlessPlatform& platform, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) platform.TypeLine(line);
}

ScreenFunction::ScreenFunction(OnDesign function)
    : run_([function](console::TextScreen& screen) {
        design::Memory memory;
        design::Design design(memory);
        return function(screen, design);
      }) {}

void RunTyped(HeadlessConsole& c, const std::vector<std::string>& lines,
              const ScreenFunction& screen) {
  TypeLines(c.platform, lines);
  // A failed ASSERT returns from this function alone; the caller goes on to its own checks.
  ASSERT_TRUE(c.RunUntilIdle([&] { screen(c.screen); }));
}

ScreenRun::ScreenRun(ScreenFunction screen, const std::vector<std::string>& lines)
    : screen_(std::move(screen)) {
  Lines(lines);
}

ScreenRun& ScreenRun::Lines(const std::vector<std::string>& lines) {
  TypeLines(c.platform, lines);
  return *this;
}

ScreenRun& ScreenRun::Keys(std::string_view keys) {
  c.platform.Type(keys);
  return *this;
}

bool ScreenRun::Run() {
  // The assignment happens only when the screen returns; if the script runs out first, `next`
  // stays empty.
  return c.RunUntilIdle([&] { next = screen_(c.screen); });
}

void ExpectFieldOutcome(const HeadlessConsole& c, const std::string& message) {
  if (message.empty()) {
    EXPECT_EQ(c.Trimmed(25), "");
  } else {
    // A 20-byte message is compared with columns 10 to 29; what stands after it is not looked at.
    EXPECT_EQ(c.At(25, 10, static_cast<int>(message.size())), message);
  }
}

void ExpectFieldCases(const std::vector<FieldCase>& cases, const ScreenFunction& screen) {
  for (const FieldCase& row : cases) {
    SCOPED_TRACE("after " + std::to_string(row.before.size()) + " fields, " + row.typed);
    HeadlessConsole c;
    std::vector<std::string> lines = row.before;
    lines.push_back(row.typed);
    RunTyped(c, lines, screen);
    ExpectFieldOutcome(c, row.message);
  }
}

void ExpectBlinkingYellowOnRed(const HeadlessConsole& c, int row,
                               std::initializer_list<int> columns) {
  for (int column : columns) {
    const auto& color = c.screen.Cell(row, column).color;
    EXPECT_EQ(color.foreground, console::kYellow) << "row " << row << " column " << column;
    EXPECT_EQ(color.background, console::kRed) << "row " << row << " column " << column;
    EXPECT_TRUE(color.blink) << "row " << row << " column " << column;
  }
}

void ExpectBlinkingYellowOnRed(const HeadlessConsole& c, int row, int firstColumn, int lastColumn) {
  for (int column = firstColumn; column <= lastColumn; ++column) {
    // The braces make a one-element list, which selects the overload above.
    ExpectBlinkingYellowOnRed(c, row, {column});
  }
}

void ExpectForegrounds(const HeadlessConsole& c, const std::vector<ForegroundAt>& cells) {
  for (const ForegroundAt& cell : cells) {
    EXPECT_EQ(c.screen.Cell(cell.row, cell.column).color.foreground, cell.foreground)
        << "row " << cell.row << " column " << cell.column;
  }
}

void ExpectComponents(const std::vector<Component>& rows) {
  for (const Component& c : rows) {
    EXPECT_NEAR(c.stored, c.expected, c.tolerance) << c.name;
    EXPECT_EQ(Shown(c.mask, c.stored), c.shown) << c.name;
  }
}

void ExpectFooterCases(const ScreenFunction& screen, const std::vector<std::string>& lines,
                       const std::vector<FooterCase>& cases) {
  for (const FooterCase& footer : cases) {
    ScreenRun run(screen, lines);
    run.Keys(footer.keys);
    // Ends the whole function, later cases included, because `next` is empty while the screen
    // waits and the lines below read it.
    ASSERT_FALSE(run.Run()) << "still waiting after " << footer.keys;
    EXPECT_EQ(static_cast<int>(run.next->screen), static_cast<int>(footer.next)) << footer.keys;
    EXPECT_EQ(run.next->topic, 0) << footer.keys;
  }
}

}  // namespace kaldorex::testing
