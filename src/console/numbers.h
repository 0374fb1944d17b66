// Number text: the plain number form and the reading of a typed number.
#pragma once

#include <string>
#include <string_view>

namespace kaldorex::console {

// Sign position, all digits of a whole number below 1e15, otherwise 16
// significant digits, and one trailing blank: " 500 ", " .5 ", " 6.25E-002 ".
std::string FormatPlainNumber(double value);

// The numeric-item rules: leading blanks, radix forms (&H, &O, &Q, &B, &),
// decimal with exponent E or D; 0 when nothing can be read.
double ParseNumber(std::string_view text);

}  // namespace kaldorex::console
