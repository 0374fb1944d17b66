// Numeric output masks: runs of '#' with an optional '.' inside literal text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kaldorex::console {

class TextScreen;

// One piece per value: the leading literal (first value only), the field's
// text and the literal after it. Mask and pieces are UTF-8.
std::vector<std::string> FormatUsing(std::string_view mask, std::initializer_list<double> values);
// The pieces joined: the text a mask shows, for a caller that draws it itself.
std::string FormatUsingText(std::string_view mask, std::initializer_list<double> values);

// Prints each piece with its own fit rule, then a line break if asked.
void PrintUsing(TextScreen& screen, std::string_view mask, std::initializer_list<double> values,
                bool endLine = false);

}  // namespace kaldorex::console
