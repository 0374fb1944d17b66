// Number text: the plain number form and the reading of a typed number.
#pragma once

#include <string>
#include <string_view>

namespace kaldorex::console {

// The constant pi as the program stores it, a 32-bit float.
inline constexpr float kPi = 3.1415927f;

// Sign position, all digits of a whole number below 1e15, otherwise 16
// significant digits, and one trailing blank: " 500 ", " .5 ", " 6.25E-002 ".
std::string FormatPlainNumber(double value);

// The numeric-item rules: leading blanks, radix forms (&H, &O, &Q, &B, &),
// decimal with exponent E or D; 0 when nothing can be read.
double ParseNumber(std::string_view text);

// The number rounded to a 32-bit float, as a typed value is stored. Values
// beyond the float range become infinities, which every bound test refuses.
float ToStored(double value);

}  // namespace kaldorex::console
