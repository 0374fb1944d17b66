// Placing texts and masked numbers on the screen, and the usual shape of a
// field asked on one row: what the calculator screens have in common.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "console/colors.h"
#include "console/fields.h"

namespace kaldorex::console {

class TextScreen;

// A text at its place, in its foreground colour. As a mask, `text` holds
// the literal and the '#' fields of PrintUsing.
struct ScreenText {
  int row = 1;
  int column = 1;
  int color = kLightGrey;
  std::string_view text;
};

// The text at its place in its colour, then light grey.
void PrintAt(TextScreen& screen, const ScreenText& text, bool endLine = false);
void PrintAt(TextScreen& screen, std::span<const ScreenText> texts, bool endLine = false);

// The mask filled with the values, at its place in its colour, then
// light grey.
void PrintUsingAt(TextScreen& screen, const ScreenText& mask, std::initializer_list<double> values,
                  bool endLine = false);
// The same in the current colour.
void PrintUsingAt(TextScreen& screen, int row, int column, std::string_view mask,
                  std::initializer_list<double> values, bool endLine = false);

// Where a one-row field stands: its prompt, and the cells wiped before each
// attempt (none when blanks is 0) so that a refused entry does not stay.
struct FieldRow {
  int row = 1;
  int promptColumn = 1;
  int blankColumn = 0;
  int blanks = 0;
};

NumericField RowField(const FieldRow& at, std::string_view prompt, std::vector<BoundTest> tests,
                      std::string_view message);

}  // namespace kaldorex::console
