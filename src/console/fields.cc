#include "console/fields.h"

#include <cmath>

#include "console/masks.h"
#include "console/text_screen.h"

namespace kaldorex::console {

bool BoundTest::Passes(float value) const {
  // A typed number beyond the float range (1E50) is stored as an infinity; it
  // must fail every field, even one with a lower bound only.
  if (!std::isfinite(value)) return false;
  if (passes) return passes(value);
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

void ShowRangeError(TextScreen& screen, std::string_view text) {
  screen.MoveCursor(25, 10);
  screen.SetColor(30, 12, 0);
  screen.PrintText(text);
  screen.SetColor(7, 0, 0);
}

void ClearMessageLine(TextScreen& screen) {
  screen.MoveCursor(25, 1);
  screen.PrintText(std::string(70, ' '));
}

namespace {

void WriteBlankOut(TextScreen& screen, const BlankOut& blankOut) {
  screen.MoveCursor(blankOut.row, blankOut.column);
  screen.PrintText(std::string(static_cast<std::size_t>(blankOut.count), ' '));
}

}  // namespace

void WipeLongEntry(TextScreen& screen, bool refused, const std::optional<BlankOut>& blankOut) {
  const LineEcho& echo = screen.LastEcho();
  const int first = (echo.row - 1) * kColumns + echo.column - 1;
  auto covered = [&](int row, int column) {
    return blankOut && row == blankOut->row && column >= blankOut->column &&
           column < blankOut->column + blankOut->count;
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
        cell >= 0 && row <= kRows - 1 && (row != echo.row || refused) && !covered(row, column);
    if (!wipe || row != runRow || column != runColumn + runLength) flush();
    if (!wipe) continue;
    if (runLength == 0) {
      runRow = row;
      runColumn = column;
    }
    ++runLength;
  }
  flush();
}

float ReadNumberInRange(TextScreen& screen, const NumericField& field) {
  for (;;) {
    if (field.blankOut && field.blankOut->when == BlankOutTime::kBeforeAttempt) {
      WriteBlankOut(screen, *field.blankOut);
    }
    if (field.extras) field.extras(screen);
    if (field.entryColor) screen.SetColor(*field.entryColor);
    screen.MoveCursor(field.promptRow, field.promptColumn);
    const float value = screen.ReadNumberItem(field.prompt);
    if (field.entryColor) screen.SetColor(7);
    const bool wipedAfterEntry =
        field.blankOut && field.blankOut->when == BlankOutTime::kAfterEntry;
    if (wipedAfterEntry) WriteBlankOut(screen, *field.blankOut);
    bool accepted = true;
    for (const BoundTest& test : field.tests) {
      if (!test.Passes(value)) {
        accepted = false;
        break;
      }
    }
    // A field with a blank-out wipes its whole entry, now or at the next
    // attempt; any other entry keeps its own row.
    WipeLongEntry(screen, field.blankOut && (wipedAfterEntry || !accepted), field.blankOut);
    if (!accepted) {
      ShowRangeError(screen, field.message);
      continue;
    }
    if (field.echo) {
      screen.MoveCursor(field.echo->row, field.echo->column);
      PrintUsing(screen, field.echo->mask, {value});
    }
    ClearMessageLine(screen);
    return value;
  }
}

namespace {

void WaitForSpace(TextScreen& screen) {
  for (;;) {
    screen.WaitForKey();
    if (screen.PollKey()[0] == ' ') return;
  }
}

}  // namespace

void WaitSpaceNextPage(TextScreen& screen) {
  screen.Pause(0.1);
  screen.SetColor(2);
  screen.MoveCursor(25, 54);
  screen.PrintText(".../... = barre espace");
  screen.SetColor(7);
  WaitForSpace(screen);
  screen.ClearScreen();
}

void WaitSpaceToFormulary(TextScreen& screen) {
  screen.SetColor(2);
  screen.MoveCursor(25, 64);
  screen.PrintText("barre espace ...");
  screen.SetColor(7);
  screen.Pause(0.5);
  WaitForSpace(screen);
}

int SubMenuFooter(TextScreen& screen, int column, std::string_view text, int choices) {
  screen.MoveCursor(24, column);
  screen.SetColor(2);
  screen.PrintText(text);
  screen.SetColor(7);
  for (;;) {
    screen.WaitForKey();
    int choice = screen.ReadMenuKey();
    if (choice >= 1 && choice <= choices) return choice;
  }
}

}  // namespace kaldorex::console
