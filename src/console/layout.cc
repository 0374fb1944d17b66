#include "console/layout.h"

#include <utility>

#include "console/colors.h"
#include "console/masks.h"
#include "console/text_screen.h"

namespace kaldorex::console {

void PrintAt(TextScreen& screen, const ScreenText& text, bool endLine) {
  screen.MoveCursor(text.row, text.column);
  screen.SetColor(text.color);
  screen.PrintText(text.text, endLine);
  screen.SetColor(kLightGrey);
}

void PrintAt(TextScreen& screen, std::span<const ScreenText> texts, bool endLine) {
  for (const ScreenText& text : texts) PrintAt(screen, text, endLine);
}

void PrintUsingAt(TextScreen& screen, const ScreenText& mask, std::initializer_list<double> values,
                  bool endLine) {
  screen.MoveCursor(mask.row, mask.column);
  screen.SetColor(mask.color);
  PrintUsing(screen, mask.text, values, endLine);
  screen.SetColor(kLightGrey);
}

void PrintUsingAt(TextScreen& screen, int row, int column, std::string_view mask,
                  std::initializer_list<double> values, bool endLine) {
  screen.MoveCursor(row, column);
  PrintUsing(screen, mask, values, endLine);
}

NumericField RowField(const FieldRow& at, std::string_view prompt, std::vector<BoundTest> tests,
                      std::string_view message) {
  NumericField field;
  if (at.blanks > 0) field.blankOut = BlankOut{at.row, at.blankColumn, at.blanks};
  field.promptRow = at.row;
  field.promptColumn = at.promptColumn;
  field.prompt = prompt;
  field.tests = std::move(tests);
  field.message = message;
  return field;
}

}  // namespace kaldorex::console
