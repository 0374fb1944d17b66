#include "console/fields.h"

#include <cmath>

#include "console/colors.h"
#include "console/masks.h"
#include "console/message_line.h"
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

void WriteBlankOut(TextScreen& screen, const NumericField& field) {
  if (field.blanks <= 0) return;
  screen.MoveCursor(field.row, field.blankColumn);
  screen.PrintText(std::string(static_cast<std::size_t>(field.blanks), ' '));
}

float ReadNumberInRange(TextScreen& screen, const NumericField& field) {
  for (;;) {
    if (field.blankOutTime == BlankOutTime::kBeforeAttempt) WriteBlankOut(screen, field);
    if (field.extras) field.extras(screen);
    if (field.entryColor) screen.SetColor(*field.entryColor);
    screen.MoveCursor(field.row, field.promptColumn);
    const float value = screen.ReadNumberItem(field.prompt);
    if (field.entryColor) screen.SetColor(kLightGrey);
    if (field.blankOutTime == BlankOutTime::kAfterEntry) WriteBlankOut(screen, field);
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
    if (field.echoColumn > 0) {
      screen.MoveCursor(field.row, field.echoColumn);
      PrintUsing(screen, field.echoMask, {value});
    }
    ClearMessageLine(screen);
    return value;
  }
}

}  // namespace kaldorex::console
