#include "design/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kaldorex::design {
namespace {

// Digits, a sign, a point or an exponent only: no hexadecimal, no "inf".
bool IsDecimal(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

// The decimal rounded to double (the C locale's point), as a typed number
// is read; nothing unless the whole text is one.
std::optional<double> ReadDouble(std::string_view text) {
  if (!IsDecimal(text)) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

bool ReadsBackAs(std::string_view text, float value) {
  const auto parsed = ReadDouble(text);
  return parsed && static_cast<float>(*parsed) == value;
}

// "-d.ddde+XX" written out without its exponent.
std::string Plain(const std::string& scientific) {
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits.push_back(scientific[i]);
  }
  const long point = 1 + std::strtol(scientific.c_str() + e + 1, nullptr, 10);
  const long length = static_cast<long>(digits.size());
  std::string out = negative ? "-" : "";
  if (point <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
  } else if (point >= length) {
    out.append(digits).append(static_cast<std::size_t>(point - length), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point))
        .append(".")
        .append(digits, static_cast<std::size_t>(point));
  }
  return out;
}

}  // namespace

std::string NumberText(float value) {
  // The fewest significant digits that read back, through a double as a
  // typed number is; 9 always do.
  char buffer[64];
  for (int digits = 1;; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (digits >= 17 || ReadsBackAs(buffer, value)) return Plain(buffer);
  }
}

std::optional<float> ReadNumberText(std::string_view text) {
  const auto parsed = ReadDouble(text);
  if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
  // Beyond the float range the value would be an infinity.
  const auto value = static_cast<float>(*parsed);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace kaldorex::design
