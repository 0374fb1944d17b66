/*
 * Formats the escape sequences that carry numbers, appended to a string or, for a cursor move,
 * built in the move's own 16 bytes, so that its length can be weighed before anything is sent.
 */
#include "terminal/sequences.h"

namespace kaldorex::terminal::sequence {
namespace {

// Writes the decimal digits of n at `out`; returns the end.
char* PutNumber(char* out, int n) {
  // Filled from the end, as the digits come out lowest first; 0 still gives one digit.
  char digits[12];
  char* start = digits + sizeof digits;
  do {
    *--start = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && start > digits);
  for (char* d = start; d < digits + sizeof digits; ++d) *out++ = *d;
  return out;
}

int DigitCount(int n) {
  int count = 1;
  while (n >= 10) n /= 10, ++count;
  return count;
}

}  // namespace

void AppendLongNumber(std::string& out, int n) {
  char digits[12];
  out.append(digits, static_cast<std::size_t>(PutNumber(digits, n) - digits));
}

void AppendCursorTo(std::string& out, int row, int column) {
  out += kCsi;
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

void AppendRepeat(std::string& out, int count) {
  out += kCsi;
  AppendNumber(out, count);
  out += 'b';
}

CursorMove MoveFrom(int fromRow, int fromColumn, int row, int column) {
  CursorMove move;
  char* out = move.bytes;
  for (char c : kCsi) *out++ = c;
  if (row == fromRow && fromColumn >= 1) {
    const int ahead = column - fromColumn;
    // Past a step of one, which needs no number, forward wins only with fewer digits: from column
    // 9 to 12 it is 3C, not 12G, but from 2 to 9 it is 9G.
    if (ahead > 0 && (ahead == 1 || DigitCount(ahead) < DigitCount(column))) {
      if (ahead > 1) out = PutNumber(out, ahead);
      *out++ = 'C';
    } else {
      out = PutNumber(out, column);
      *out++ = 'G';
    }
  } else {
    out = PutNumber(out, row);
    *out++ = ';';
    out = PutNumber(out, column);
    *out++ = 'H';
  }
  move.size = static_cast<std::size_t>(out - move.bytes);
  return move;
}

}  // namespace kaldorex::terminal::sequence
