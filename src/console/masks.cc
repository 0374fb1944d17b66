/*
 * Fills '#' masks with numbers, as text or straight onto the screen. FormatUsing takes one value
 * at a time, measures the next field of the mask and has FieldText render it; the joined and the
 * printed form are built from its pieces. The rounding works on decimal digits held as text, not
 * on the double: FormatPlainNumber supplies them, ToDecimal places the point and RoundFraction
 * cuts them to the field.
 */
#include "console/masks.h"

#include <cstdlib>

#include "console/numbers.h"
#include "console/text_screen.h"

namespace kaldorex::console {
namespace {

// A point opens a field only with a '#' right after it, so ".##" is a field while a full stop
// stays literal.
bool FieldStartsAt(std::string_view mask, std::size_t i) {
  return mask[i] == '#' || (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#');
}

// Gives mask.size() when no field is left, which FormatUsing tests for.
std::size_t NextField(std::string_view mask, std::size_t i) {
  while (i < mask.size() && !FieldStartsAt(mask, i)) ++i;
  return i;
}

// The digits of the plain form of a value, as a plain decimal.
struct Decimal {
  bool negative = false;
  std::string integer;  // no leading zeros; empty below 1
  std::string fraction;
};

// Needs the form FormatPlainNumber gives, a sign position first and a blank last, both cut off
// here. " 6.25E-002 " has the digits 625 with one before the point; the exponent moves the point
// to -1, so the fraction becomes 0625.
Decimal ToDecimal(const std::string& plain) {
  Decimal d;
  d.negative = plain[0] == '-';
  std::string body = plain.substr(1, plain.size() - 2);
  std::string digits;
  int pointAt = -1;  // digits before the point
  int exponent = 0;
  std::size_t e = body.find('E');
  std::string mantissa = body.substr(0, e);
  if (e != std::string::npos) exponent = std::atoi(body.c_str() + e + 1);
  for (char c : mantissa) {
    if (c == '.') {
      pointAt = static_cast<int>(digits.size());
    } else {
      digits.push_back(c);
    }
  }
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  pointAt += exponent;
  const int count = static_cast<int>(digits.size());
  if (pointAt <= 0) {
    d.fraction = std::string(-pointAt, '0') + digits;
  } else if (pointAt >= count) {
    d.integer = digits + std::string(pointAt - count, '0');
  } else {
    d.integer = digits.substr(0, pointAt);
    d.fraction = digits.substr(pointAt);
  }
  std::size_t nonZero = d.integer.find_first_not_of('0');
  d.integer.erase(0, nonZero == std::string::npos ? d.integer.size() : nonZero);
  return d;
}

// Rounds to `places` fraction digits, halves away from zero on the text.
void RoundFraction(Decimal& d, std::size_t places) {
  if (d.fraction.size() <= places) {
    d.fraction.append(places - d.fraction.size(), '0');
    return;
  }
  // Only the first dropped digit decides: 2.675 to two places gives 2.68, although the nearest
  // double lies just below 2.675.
  bool up = d.fraction[places] >= '5';
  d.fraction.resize(places);
  if (!up) return;
  // Joined so that a carry can cross the point: 9.96 to one place goes from 99 to 00, gains a 1 in
  // front and splits again into 10 and 0.
  std::string all = d.integer + d.fraction;
  int k = static_cast<int>(all.size()) - 1;
  for (; k >= 0 && all[k] == '9'; --k) all[k] = '0';
  if (k >= 0) {
    ++all[k];
  } else {
    all.insert(all.begin(), '1');
  }
  d.integer = all.substr(0, all.size() - places);
  d.fraction = all.substr(all.size() - places);
  std::size_t nonZero = d.integer.find_first_not_of('0');
  d.integer.erase(0, nonZero == std::string::npos ? d.integer.size() : nonZero);
}

std::string FieldText(double value, std::size_t ip, std::size_t fp, bool point) {
  std::string plain = FormatPlainNumber(value);
  Decimal d = ToDecimal(plain);
  RoundFraction(d, fp);
  // Below 1, a 0 stands before the point only if the mask has a place for it: .5 shows as "0.5" in
  // "#.#" but ".5" in ".#".
  std::size_t shownInteger = d.integer.empty() ? (ip > 0 ? 1 : 0) : d.integer.size();
  // The minus sign takes one of the integer places, so -5 does not fit "#". An overflow shows the
  // unrounded plain form after '%', trailing blank included: 12345 in "###" gives "%12345 ".
  if (d.integer.size() > ip || (d.negative && shownInteger + 1 > ip)) {
    std::string overflow("%");
    overflow.append(plain, plain[0] == ' ' ? 1 : 0);
    return overflow;
  }
  std::string text = d.negative ? "-" : "";
  text += d.integer.empty() ? std::string(shownInteger, '0') : d.integer;
  if (point) text.append(".").append(d.fraction);
  // The overflow test above keeps the text within this width, so the subtraction cannot wrap below
  // zero.
  std::size_t width = ip + fp + (point ? 1 : 0);
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<std::string> FormatUsing(std::string_view mask, std::initializer_list<double> values) {
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  bool first = true;
  for (double value : values) {
    std::size_t start = NextField(mask, pos);
    if (start == mask.size() && pos != 0) {
      pos = 0;  // past the last field the mask starts again
      start = NextField(mask, pos);
    }
    // After the first value, pos already stands on the next field and nothing leads. Only a
    // restarted mask prints its leading literal again: "a # b" with 1 and 2 gives "a 1 b" twice
    // over, the second with 2.
    std::string piece = first || pos != start ? std::string(mask.substr(pos, start - pos)) : "";
    first = false;
    if (start == mask.size()) {  // a mask without a field is all literal
      pieces.push_back(piece);
      pos = 0;
      continue;
    }
    std::size_t i = start;
    std::size_t ip = 0;
    std::size_t fp = 0;
    bool point = false;
    while (i < mask.size() && mask[i] == '#') ++ip, ++i;
    if (i + 1 < mask.size() && mask[i] == '.' && mask[i + 1] == '#') {
      point = true;
      for (++i; i < mask.size() && mask[i] == '#'; ++i) ++fp;
    }
    piece += FieldText(value, ip, fp, point);
    std::size_t next = NextField(mask, i);
    // The literal up to the next field belongs to this value, so fields left without a value are
    // not printed.
    piece += mask.substr(i, next - i);
    pos = next;
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::string FormatUsingText(std::string_view mask, std::initializer_list<double> values) {
  std::string text;
  for (const std::string& piece : FormatUsing(mask, values)) text += piece;
  return text;
}

void PrintUsing(TextScreen& screen, std::string_view mask, std::initializer_list<double> values,
                bool endLine) {
  std::vector<std::string> pieces = FormatUsing(mask, values);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    screen.PrintText(pieces[i], endLine && i + 1 == pieces.size());
  }
}

}  // namespace kaldorex::console
