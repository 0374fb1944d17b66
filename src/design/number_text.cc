#include "design/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kaldorex::design {
namespace {

// Read as a typed number is: the decimal rounded to double, then to float.
bool ReadsBackAs(std::string_view text, float value) {
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  return error == std::errc{} && end == text.data() + text.size() &&
         static_cast<float>(parsed) == value;
}

}  // namespace

std::string NumberText(float value) {
  // Enough for the digits of the largest float and of the smallest one.
  std::array<char, 128> buffer{};
  auto write = [&](auto... precision) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision...);
    return std::string(buffer.data(), result.ptr);
  };
  std::string text = write();
  // The shortest form is the one that reads back as a float does; read
  // through a double first, a rare one needs another digit.
  for (int precision = 1; !ReadsBackAs(text, value) && precision <= 60; ++precision) {
    text = write(precision);
  }
  return text;
}

std::optional<float> ReadNumberText(std::string_view text) {
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(parsed)) {
    return std::nullopt;
  }
  // Beyond the float range the value would be an infinity.
  const auto value = static_cast<float>(parsed);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace kaldorex::design
