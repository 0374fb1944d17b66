// A 32-bit value as the shortest plain decimal that reads back to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kaldorex::design {

// The fewest digits, without exponent, whose value rounded to double and
// then to float is `value` again ("40", "0.38", "26.1", "0.015"). Not for
// infinities or NaN.
std::string NumberText(float value);

// A decimal number (point, optional exponent) as a finite float, or
// nothing when the whole text is not one.
std::optional<float> ReadNumberText(std::string_view text);

}  // namespace kaldorex::design
