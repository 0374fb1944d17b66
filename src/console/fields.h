// The validated numeric field: one descriptor for every number a screen
// asks, and the loop that asks until the value passes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// Both bounds accept their own value, as most fields do.
inline std::vector<BoundTest> Between(double low, double high) {
  return {AtLeast(low), AtMost(high)};
}
// A test of its own, such as one that compares with an earlier value.
inline BoundTest Passing(std::function<bool(float)> passes) {
  return {Relation::kAtLeast, 0, std::move(passes)};
}

enum class BlankOutTime { kBeforeAttempt, kAfterEntry };

// A field asked on one row: its prompt, its tests and message, and what is
// drawn around the entry. Built with designated initializers; what a field
// does not use stays at its default.
struct NumericField {
  int row = 1;
  int promptColumn = 1;
  std::string prompt{};  // may be empty: then only "? " shows
  std::vector<BoundTest> tests{};
  std::string message{};  // shown on row 25 when a test fails
  // Cells of the row wiped so that a refused entry does not stay; none when
  // blanks is 0.
  int blankColumn = 0;
  int blanks = 0;
  BlankOutTime blankOutTime = BlankOutTime::kBeforeAttempt;
  // Drawing done before each attempt, after the blank-out.
  std::function<void(TextScreen&)> extras{};
  // The prompt and the typing in this colour, then light grey again.
  std::optional<int> entryColor{};
  // The accepted value shown again on the row from this column (0: no echo).
  int echoColumn = 0;
  std::string echoMask{};
  // The most characters the entry takes (0: as many as any line).
  std::size_t maxLength = 0;
  // The remembered quantity the entry asks (a name of design/quantities.h);
  // empty for none.
  std::string_view quantity{};
};

// After a line entry, blanks every cell its typed text wrote past the row it
// started on; with `ownRow` (an entry that goes whole: refused, or wiped to
// make room for its echo), also the cells of its own row that the field's
// blank-out (which wipes the rest) does not cover. Short entries write
// nothing here.
void WipeLongEntry(TextScreen& screen, bool ownRow, const NumericField& field);

// A text item (a brand, a reference) asked at the cursor; as for a number,
// what its typed text wrote past its own row goes once it is read. The
// screen's recall is told of the text, as UTF-8, under `quantity`.
std::string ReadTextField(TextScreen& screen, std::string_view prompt,
                          std::string_view quantity = {});

// Asks until the value passes every test; returns the stored value.
float ReadNumberInRange(TextScreen& screen, const NumericField& field);

// The blank-out of a field: its blanks written on its row.
void WriteBlankOut(TextScreen& screen, const NumericField& field);

}  // namespace kaldorex::console
