/*
 * Asks for numbers and texts on the screen and cleans up what the typing leaves behind. A number
 * goes round a loop of blank-out, prompt, tests and wiping until it passes; only then is the
 * message line cleared and the recall, if the screen has one, told of it. The wiping works from
 * the screen's record of the last echo, so it has to follow the read directly.
 */
#include "console/fields.h"

#include <cmath>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/masks.h"
#include "console/message_line.h"
#include "console/text_screen.h"

namespace kaldorex::console {

bool BoundTest::Passes(float value) const {
  // A typed number beyond the float range (1E50) is stored as an infinity; it
  // must fail every field, even one with a lower bound only.
  if (!std::isfinite(value)) return false;
  if (passes) return passes(value);
  // Widening keeps the float's rounding: a typed 0.1 is stored slightly above 0.1, so it passes
  // "at least 0.1" but fails "at most 0.1".
  const double v = value;  // NaN fails every test
  switch (relation) {
    case Relation::kAtLeast:
      return v >= bound;
    case Relation::kAbove:
      return v > bound;
    case Relation::kAtMost:
      return v <= bound;
    case Relation::kBelow:
      return v < bound;
  }
  return false;
}

void WriteBlankOut(TextScreen& screen, const NumericField& field) {
  if (field.blanks <= 0) return;
  screen.MoveCursor(field.row, field.blankColumn);
  screen.PrintText(std::string(static_cast<std::size_t>(field.blanks), ' '));
}

void WipeLongEntry(TextScreen& screen, bool ownRow, const NumericField& field) {
  const LineEcho& echo = screen.LastEcho();
  // Cells are numbered from 0 across the rows, which makes wrapped text one plain range. On 80
  // columns, 40 characters from row 16, column 44 cover cells 1243 to 1282, and the last three
  // fall on row 17, columns 1 to 3.
  const int first = (echo.row - 1) * kColumns + echo.column - 1;
  auto covered = [&](int row, int column) {
    return row == field.row && column >= field.blankColumn &&
           column < field.blankColumn + field.blanks;
  };
  // Runs of cells within one row, printed as blanks.
  int runRow = 0, runColumn = 0, runLength = 0;
  auto flush = [&] {
    if (runLength == 0) return;
    screen.MoveCursor(runRow, runColumn);
    screen.PrintText(std::string(static_cast<std::size_t>(runLength), ' '));
    runLength = 0;
  };
  for (int i = 0; i < echo.length; ++i) {
    const int cell = first + i;
    const int row = cell / kColumns + 1;
    const int column = cell % kColumns + 1;
    // Cells scrolled off the top are gone.
    const bool wipe =
        cell >= 0 && row <= kRows - 1 && (row != echo.row || ownRow) && !covered(row, column);
    if (!wipe || row != runRow || column != runColumn + runLength) flush();
    if (!wipe) continue;
    if (runLength == 0) {
      runRow = row;
      runColumn = column;
    }
    ++runLength;
  }
  // The last run has no following cell to end it, so it is written here.
  flush();
}

std::string ReadTextField(TextScreen& screen, std::string_view prompt, std::string_view quantity) {
  std::string text = screen.ReadTextItem(prompt, quantity);
  // The default field has no blanks, so nothing counts as covered and every row after the first is
  // wiped.
  WipeLongEntry(screen, false, NumericField{});
  if (Recall* recall = screen.GetRecall()) recall->AcceptedText(quantity, Cp437ToUtf8(text));
  return text;
}

float ReadNumberInRange(TextScreen& screen, const NumericField& field) {
  for (;;) {
    if (field.blankOutTime == BlankOutTime::kBeforeAttempt) WriteBlankOut(screen, field);
    if (field.extras) field.extras(screen);
    if (field.entryColor) screen.SetColor(*field.entryColor);
    screen.MoveCursor(field.row, field.promptColumn);
    const float value = screen.ReadNumberItem(
        field.prompt, field.quantity, field.maxLength > 0 ? field.maxLength : kMaxLineLength);
    if (field.entryColor) screen.SetColor(kLightGrey);
    const bool wipedAfterEntry = field.blankOutTime == BlankOutTime::kAfterEntry;
    if (wipedAfterEntry) WriteBlankOut(screen, field);
    bool accepted = true;
    for (const BoundTest& test : field.tests) {
      if (!test.Passes(value)) {
        accepted = false;
        break;
      }
    }
    // A field with a blank-out wipes its whole entry, now or at the next
    // attempt; any other entry keeps its own row.
    WipeLongEntry(screen, field.blanks > 0 && (wipedAfterEntry || !accepted), field);
    if (!accepted) {
      ShowRangeError(screen, field.message);
      continue;
    }
    // The echo must come after the wiping, which could otherwise erase it.
    if (field.echoColumn > 0) {
      screen.MoveCursor(field.row, field.echoColumn);
      PrintUsing(screen, field.echoMask, {value});
    }
    ClearMessageLine(screen);
    if (Recall* recall = screen.GetRecall()) recall->Accepted(field.quantity, value);
    return value;
  }
}

}  // namespace kaldorex::console
