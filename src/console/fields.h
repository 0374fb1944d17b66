// The routines every calculator shares: the range message on row 25, the
// validated numeric field, the space-bar waits and the sub-menu footer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaldorex::console {

class TextScreen;

enum class Relation { kAtLeast, kAbove, kAtMost, kBelow };

// One bound test. The stored 32-bit value is compared in double precision
// with the bound, so a typed 0.01 fails "at least 0.01".
struct BoundTest {
  Relation relation = Relation::kAtLeast;
  double bound = 0;
  // When set, replaces relation and bound (for tests such as 10*f2 > 11*f1).
  std::function<bool(float)> passes;

  bool Passes(float value) const;
};

enum class BlankOutTime { kBeforeAttempt, kAfterEntry };

struct BlankOut {
  int row = 0;
  int column = 0;
  int count = 0;
  BlankOutTime when = BlankOutTime::kBeforeAttempt;
};

struct Echo {
  int row = 0;
  int column = 0;
  std::string mask;
};

struct NumericField {
  std::optional<BlankOut> blankOut;
  // Drawing done before each attempt, after the blank-out.
  std::function<void(TextScreen&)> extras;
  std::optional<int> entryColor;
  int promptRow = 1;
  int promptColumn = 1;
  std::string prompt;
  std::vector<BoundTest> tests;
  std::string message;
  std::optional<Echo> echo;
};

// Shorthands for the usual tests.
inline BoundTest AtLeast(double bound) {
  return {Relation::kAtLeast, bound, {}};
}
inline BoundTest Above(double bound) {
  return {Relation::kAbove, bound, {}};
}
inline BoundTest AtMost(double bound) {
  return {Relation::kAtMost, bound, {}};
}
inline BoundTest Below(double bound) {
  return {Relation::kBelow, bound, {}};
}

// After a line entry, blanks every cell its typed text wrote past the row it
// started on; with `refused`, also the cells of its own row that `blankOut`
// (which wipes the rest) does not cover. Short entries write nothing here.
void WipeLongEntry(TextScreen& screen, bool refused, const std::optional<BlankOut>& blankOut);

// The text on row 25 from column 10, blinking yellow on red.
void ShowRangeError(TextScreen& screen, std::string_view text);
// Row 25, columns 1 to 70, blank.
void ClearMessageLine(TextScreen& screen);
// Asks until the value passes every test; returns the stored value.
float ReadNumberInRange(TextScreen& screen, const NumericField& field);
// ".../... = barre espace" on row 25; waits for the space bar; clears the screen.
void WaitSpaceNextPage(TextScreen& screen);
// "barre espace ..." on row 25; waits for the space bar; clears nothing.
void WaitSpaceToFormulary(TextScreen& screen);
// The footer text on row 24 in green; returns the first choice from 1 to n.
int SubMenuFooter(TextScreen& screen, int column, std::string_view text, int choices);

}  // namespace kaldorex::console
