#include "terminal/renderer.h"

#include <array>
#include <string_view>

#include "console/cp437.h"

namespace kaldorex::terminal {
namespace {

using console::CellGrid;
using console::ColorAttribute;
using console::Frame;
using console::kColumns;
using console::kRows;
using console::ScreenCell;

// PC colour order (blue before red) against the ANSI one (red before blue).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Codes 128-255 without Unicode: box lines as + - | =, letters bare.
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "E??ooouuyOU?????"
    "aiounN??????????"
    "???|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++?????"
    "??????u?????????"
    "?????????????2? ";
static_assert(kAsciiHigh.size() == 128);

// Reset, autowrap off, cursor hidden, whole terminal cleared.
constexpr std::string_view kFullClear = "\x1b[0m\x1b[?7l\x1b[?25l\x1b[H\x1b[2J";

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

bool IsBlankCell(const ScreenCell& cell) {
  return (cell.character == ' ' || cell.character == 0 || cell.character == 0xFF) &&
         cell.color.background == 0;
}

bool IsBlankFrame(const Frame& frame) {
  for (const auto& row : frame.cells) {
    for (const ScreenCell& cell : row) {
      if (!IsBlankCell(cell)) return false;
    }
  }
  return true;
}

}  // namespace

int AnsiForeground(int pcColor) {
  pcColor &= 15;
  return pcColor < 8 ? 30 + kAnsiOfPc[pcColor] : 90 + kAnsiOfPc[pcColor - 8];
}

int AnsiBackground(int pcColor) {
  return 40 + kAnsiOfPc[pcColor & 7];
}

char AsciiStandIn(std::uint8_t character) {
  if (character == 0) return ' ';
  if (character >= 32 && character < 127) return static_cast<char>(character);
  if (character >= 128) return kAsciiHigh[character - 128];
  return '?';  // the glyphs of codes 1-31 and 127
}

std::string CellGlyph(std::uint8_t character, bool utf8) {
  if (!utf8) return std::string(1, AsciiStandIn(character));
  std::string out;
  console::AppendUtf8(out, console::Cp437ToUnicode(character));
  return out;
}

std::vector<std::string> SmallTerminalNotice(int columns, int rows, bool utf8) {
  std::vector<std::string> lines;
  if (columns < 1 || rows < 1) return lines;
  // Wrapped as code page 437, one byte a cell, then shown like cells.
  std::string text = console::ToCp437("Fenêtre trop petite : " + std::to_string(columns) + " x " +
                                      std::to_string(rows) +
                                      ". Agrandissez-la à au moins 80 colonnes et 25 lignes.");
  const auto width = static_cast<std::size_t>(columns);
  std::vector<std::string> wrapped;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + i, end - i);
    i = end + 1;
    while (word.size() > width) {  // a word wider than the terminal is cut
      if (!line.empty()) wrapped.push_back(std::move(line)), line.clear();
      wrapped.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      wrapped.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) wrapped.push_back(std::move(line));
  for (const std::string& cp437 : wrapped) {
    if (lines.size() == static_cast<std::size_t>(rows)) break;
    std::string shown;
    for (char c : cp437) shown += CellGlyph(static_cast<std::uint8_t>(c), utf8);
    lines.push_back(std::move(shown));
  }
  return lines;
}

void Renderer::Resize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  valid_ = false;
  noticeShown_ = false;
}

void Renderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Renderer::SetAttribute(const ColorAttribute& color, std::string& out) {
  if (attributeKnown_ && color == attribute_) return;
  std::string parameters;
  auto add = [&](int p) {
    if (!parameters.empty()) parameters += ';';
    AppendNumber(parameters, p);
  };
  if (!attributeKnown_) {
    add(0);
    add(AnsiForeground(color.foreground));
    add(AnsiBackground(color.background));
    if (color.blink) add(5);
  } else {
    if (color.foreground != attribute_.foreground) add(AnsiForeground(color.foreground));
    if (color.background != attribute_.background) add(AnsiBackground(color.background));
    if (color.blink != attribute_.blink) add(color.blink ? 5 : 25);
  }
  out += "\x1b[" + parameters + "m";
  attribute_ = color;
  attributeKnown_ = true;
}

void Renderer::DrawCells(const Frame& frame, std::string& out) {
  const bool full = !valid_;
  if (full) {
    out += kFullClear;
    attributeKnown_ = false;
    cursorShown_ = false;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    noticeShown_ = false;
  }
  const int lastRow = rows_ < kRows ? rows_ : kRows;
  const int lastColumn = columns_ < kColumns ? columns_ : kColumns;
  for (int r = 1; r <= lastRow; ++r) {
    for (int c = 1; c <= lastColumn; ++c) {
      const ScreenCell& cell = frame.cells[r - 1][c - 1];
      ScreenCell& shown = shown_[r - 1][c - 1];
      if (!full && cell == shown) continue;
      if (cursorShown_) {
        out += "\x1b[?25l";  // no cursor darting about while cells change
        cursorShown_ = false;
      }
      MoveTo(r, c, out);
      SetAttribute(cell.color, out);
      out += CellGlyph(cell.character, utf8_);
      shown = cell;
      // At the terminal's last column, with autowrap off, the cursor stays.
      cursorColumn_ = c < columns_ ? c + 1 : 0;
    }
  }
  valid_ = true;
}

std::string Renderer::RenderNotice() {
  if (noticeShown_) return {};
  std::string out(kFullClear);
  std::vector<std::string> lines = SmallTerminalNotice(columns_, rows_, utf8_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
  }
  noticeShown_ = true;
  valid_ = false;
  attributeKnown_ = false;
  cursorShown_ = false;
  cursorRow_ = cursorColumn_ = 0;
  return out;
}

std::string Renderer::Render(const Frame& frame) {
  if (TooSmall()) return RenderNotice();
  std::string out;
  DrawCells(frame, out);
  if (frame.cursorVisible) {
    MoveTo(frame.cursorRow, frame.cursorColumn, out);
    if (!cursorShown_) out += "\x1b[?25h";
    cursorShown_ = true;
  } else if (cursorShown_) {
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
  return out;
}

std::string Renderer::RenderFinal(const Frame& frame) {
  std::string out;
  if (IsBlankFrame(frame)) {
    out = "\x1b[0m\x1b[H\x1b[2J";
    valid_ = false;
    attributeKnown_ = false;
    cursorRow_ = cursorColumn_ = 1;
  } else {
    if (TooSmall()) valid_ = false;  // the notice goes; the cells are clipped
    DrawCells(frame, out);
  }
  int row = frame.cursorRow < rows_ ? frame.cursorRow : rows_;
  int column = frame.cursorColumn < columns_ ? frame.cursorColumn : columns_;
  MoveTo(row < 1 ? 1 : row, column < 1 ? 1 : column, out);
  return out;
}

}  // namespace kaldorex::terminal
