// ParseNumber on any line: never NaN, and the rules that do not depend on
// the digits: the rest of a line after a comma is ignored, leading blanks
// are skipped, a minus sign negates.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "acoustics/stored.h"
#include "console/numbers.h"

namespace {

void Require(bool condition, const char* what, const std::string& text) {
  if (condition) return;
  std::fprintf(stderr, "ParseNumber: %s for \"%s\"\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kaldorex::acoustics::ToStored;
  using kaldorex::console::ParseNumber;
  if (size > 300) return 0;  // a line holds at most 255 characters
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = ParseNumber(text);
  Require(!std::isnan(value), "NaN", text);
  const float stored = ToStored(value);
  Require(!std::isnan(stored), "NaN once stored", text);
  Require(ParseNumber(text + ",5") == value, "a comma continued the number", text);
  Require(ParseNumber(" \t" + text) == value, "leading blanks counted", text);
  const char first = text.empty() ? '\0' : text[0];
  const bool plain = first != ' ' && first != '\t' && first != '\n' && first != '+' &&
                     first != '-' && first != '&';
  if (plain) Require(ParseNumber("-" + text) == -value, "the minus sign was not a negation", text);
  bool anyDigit = false;
  for (char c : text) anyDigit = anyDigit || (c >= '0' && c <= '9');
  if (!anyDigit) {
    // Only the radix forms take letters as digits.
    Require(value == 0 || text.find('&') != std::string::npos, "a value without a digit", text);
  }
  return 0;
}
