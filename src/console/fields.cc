#include "console/fields.h"

#include <cmath>

#include "console/colors.h"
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
  screen.SetColor(kYellow + kBlink, kRed, kBlack);
  screen.PrintText(text);
  screen.SetColor(kLightGrey, kBlack, kBlack);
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

float ReadNumberInRange(TextScreen& screen, const NumericField& field) {
  for (;;) {
    if (field.blankOut && field.blankOut->when == BlankOutTime::kBeforeAttempt) {
      WriteBlankOut(screen, *field.blankOut);
    }
    if (field.extras) field.extras(screen);
    if (field.entryColor) screen.SetColor(*field.entryColor);
    screen.MoveCursor(field.promptRow, field.promptColumn);
    const float value = screen.ReadNumberItem(field.prompt);
    if (field.entryColor) screen.SetColor(kLightGrey);
    if (field.blankOut && field.blankOut->when == BlankOutTime::kAfterEntry) {
      WriteBlankOut(screen, *field.blankOut);
    }
    bool accepted = true;
    for (const BoundTest& test : field.tests) {
      if (!test.Passes(value)) {
        accepted = false;
        break;
      }
    }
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
  screen.SetColor(kGreen);
  screen.MoveCursor(25, 54);
  screen.PrintText(".../... = barre espace");
  screen.SetColor(kLightGrey);
  WaitForSpace(screen);
  screen.ClearScreen();
}

void WaitSpaceToFormulary(TextScreen& screen) {
  screen.SetColor(kGreen);
  screen.MoveCursor(25, 64);
  screen.PrintText("barre espace ...");
  screen.SetColor(kLightGrey);
  screen.Pause(0.5);
  WaitForSpace(screen);
}

int SubMenuFooter(TextScreen& screen, int column, std::string_view text, int choices) {
  screen.MoveCursor(24, column);
  screen.SetColor(kGreen);
  screen.PrintText(text);
  screen.SetColor(kLightGrey);
  for (;;) {
    screen.WaitForKey();
    int choice = screen.ReadMenuKey();
    if (choice >= 1 && choice <= choices) return choice;
  }
}

}  // namespace kaldorex::console
