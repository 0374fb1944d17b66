// Placing texts and masked numbers on the screen: what the calculator
// screens have in common.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "console/colors.h"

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

}  // namespace kaldorex::console
