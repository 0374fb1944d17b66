/*
 * Converts numbers to plain text and typed text to numbers. FormatPlainNumber chooses whole,
 * decimal or exponent form by magnitude; ParseNumber hands texts starting with '&' to ParseRadix
 * and reads the rest as decimal. Unreadable text gives 0, which a caller cannot tell from a typed
 * zero.
 */
#include "console/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kaldorex::console {

std::string FormatPlainNumber(double value) {
  // NaN prints as zero, and an infinity below as the largest double, so the result is made of
  // digits that ToDecimal in masks.cc can read.
  if (std::isnan(value) || value == 0) return " 0 ";
  std::string text(value < 0 ? "-" : " ");
  double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) magnitude = std::numeric_limits<double>::max();
  char buffer[64];
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    return text.append(buffer).append(" ");
  }
  // 16 significant digits, rounded from the exact binary value (ties to even).
  std::snprintf(buffer, sizeof buffer, "%.15e", magnitude);
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The exponent tells how many digits stand before the point: 1234.5 has digits 12345 and
  // exponent 3, so four. Below .1 the exponent form takes over: .05 gives "5E-002".
  if (exponent >= 0 && exponent < 16) {
    std::size_t integerCount = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerCount) {
      text += digits + std::string(integerCount - digits.size(), '0');
    } else {
      text.append(digits, 0, integerCount).append(".").append(digits, integerCount);
    }
  } else if (exponent == -1) {
    text.append(".").append(digits);
  } else {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text.append(".").append(digits, 1);
    std::snprintf(buffer, sizeof buffer, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += buffer;
  }
  return text + " ";
}

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Larger than every base, so any other character ends the digits.
  return 99;
}

// Starts just after the '&'; without a base letter the digits are octal.
double ParseRadix(std::string_view text, std::size_t i) {
  int base = 8;
  if (i < text.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (c == 'H') {
      base = 16, ++i;
    } else if (c == 'O' || c == 'Q') {
      base = 8, ++i;
    } else if (c == 'B') {
      base = 2, ++i;
    }
  }
  long value = 0;
  bool anyDigit = false;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
    anyDigit = true;
    value = value * base + DigitValue(text[i]);
    // Testing after each digit keeps the value small enough never to overflow.
    if (value > 0xFFFF) return 0;
  }
  if (!anyDigit) return 0;
  // Read as 16-bit two's complement: &H7FFF is 32767, &H8000 is -32768 and &HFFFF is -1.
  return static_cast<double>(value >= 0x8000 ? value - 0x10000 : value);
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < text.size() && text[i] == '&') return ParseRadix(text, i + 1);

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string mantissa;
  int fractionDigits = 0;
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  for (; isDigit(i); ++i) mantissa.push_back(text[i]);
  if (i < text.size() && text[i] == '.') {
    for (++i; isDigit(i); ++i) {
      mantissa.push_back(text[i]);
      ++fractionDigits;
    }
  }
  // Leading zeros and fraction digits count towards the 18.
  if (mantissa.empty() || mantissa.size() > 18) return 0;

  int exponent = 0;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    // An exponent letter without digits voids the whole number: "5E" gives 0, while "5x" gives 5.
    if (!isDigit(i)) return 0;
    for (; isDigit(i); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      // Stopping here also keeps a long row of digits from overflowing the int.
      if (exponent > 324) return 0;
    }
    if (exponentNegative) exponent = -exponent;
  }
  // The point is folded into the exponent: 6.25E-2 becomes "625e-4". With no point in the text,
  // strtod does not depend on the locale's decimal sign.
  int scale = exponent - fractionDigits;
  if (scale < -306 || scale > 306) return 0;

  // strtod rounds the exact decimal value correctly.
  std::string exact = mantissa + "e" + std::to_string(scale);
  double value = std::strtod(exact.c_str(), nullptr);
  return negative ? -value : value;
}

}  // namespace kaldorex::console
