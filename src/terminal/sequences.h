// Every escape sequence the program sends to a terminal (ECMA-48 and the
// xterm private modes), named once; the ones with numbers are formatted here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kaldorex::terminal::sequence {

// Control Sequence Introducer: what every sequence below starts with.
inline constexpr std::string_view kCsi = "\x1b[";
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kHomeAndClear = "\x1b[H\x1b[2J";
inline constexpr std::string_view kCursorHide = "\x1b[?25l";
inline constexpr std::string_view kCursorShow = "\x1b[?25h";
// Without autowrap the last column is written like any other.
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
// Bracketed paste, so that pasted text can be told from typed keys.
inline constexpr std::string_view kPasteOn = "\x1b[?2004h";
inline constexpr std::string_view kPasteOff = "\x1b[?2004l";
// To column 1 of the next line, scrolling at the bottom.
inline constexpr std::string_view kNewLine = "\r\n";
// Column 1 of the last row, whatever the terminal's height.
inline constexpr std::string_view kBottomLeft = "\x1b[999;1H";

// AppendNumber for 100 and above.
void AppendLongNumber(std::string& out, int n);

// Small non-negative numbers (rows, columns, colour parameters), without
// the allocation of std::to_string. Inline, as the renderer writes one or
// more for nearly every cell that changes.
inline void AppendNumber(std::string& out, int n) {
  if (n >= 0 && n < 10) {
    out += static_cast<char>('0' + n);
  } else if (n >= 10 && n < 100) {
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
  } else {
    AppendLongNumber(out, n);
  }
}

// Select Graphic Rendition with these parameters.
inline void AppendSgr(std::string& out, const int* parameters, std::size_t count) {
  out += kCsi;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += ';';
    AppendNumber(out, parameters[i]);
  }
  out += 'm';
}

// Cursor to a row and column (1-based).
void AppendCursorTo(std::string& out, int row, int column);

// The last character written, `count` times more.
void AppendRepeat(std::string& out, int count);

// A cursor move, formatted once: its size is what choosing a move weighs,
// its bytes are what is sent.
struct CursorMove {
  char bytes[16];
  std::size_t size = 0;
  std::string_view View() const { return {bytes, size}; }
};

// The shortest move from the cursor at (fromRow, fromColumn) to (row,
// column): within a row forward by n or to column n, otherwise to the row
// and column. A fromColumn of 0 is not known.
CursorMove MoveFrom(int fromRow, int fromColumn, int row, int column);

}  // namespace kaldorex::terminal::sequence
