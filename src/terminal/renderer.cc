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

// Cursor hidden, autowrap off (the last column is written like any other).
constexpr std::string_view kModes = "\x1b[?7l\x1b[?25l";
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kHomeAndClear = "\x1b[H\x1b[2J";

// The colours a cleared 80x25 terminal shows: light grey on black.
constexpr ColorAttribute kClearColor = {7, 0, false};

// A cell the terminal may show anything in: no frame cell looks like it.
constexpr ScreenCell kUnknownCell = {' ', {7, 0xFF, false}};

// Paints every cell of an 80x25 terminal blank in the current colours: on
// each row one space repeated (REP) to the end. A terminal without REP keeps
// the erased blanks, which look the same.
const std::string& PaintBlankRows() {
  static const std::string paint = [] {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
      if (r > 1) out += "\x1b[" + std::to_string(r) + ";1H";
      out += " \x1b[" + std::to_string(kColumns - 1) + "b";
    }
    return out;
  }();
  return paint;
}

// Small non-negative numbers (rows, columns, colour parameters), without
// the allocation of std::to_string.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  char* start = digits + sizeof digits;
  do {
    *--start = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && start > digits);
  out.append(start, static_cast<std::size_t>(digits + sizeof digits - start));
}

int DigitCount(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

struct GlyphTable {
  std::array<std::string, 256> text;
  explicit GlyphTable(bool utf8) {
    for (int code = 0; code < 256; ++code)
      text[code] = CellGlyph(static_cast<std::uint8_t>(code), utf8);
  }
};

// The text of every cell, worked out once.
const std::string& Glyph(std::uint8_t character, bool utf8) {
  static const GlyphTable utf8Glyphs(true), asciiGlyphs(false);
  return (utf8 ? utf8Glyphs : asciiGlyphs).text[character];
}

bool IsBlankCharacter(std::uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

bool IsBlankCell(const ScreenCell& cell) {
  return IsBlankCharacter(cell.character) && cell.color.background == 0;
}

bool IsBlankFrame(const Frame& frame) {
  for (const auto& row : frame.cells) {
    for (const ScreenCell& cell : row) {
      if (!IsBlankCell(cell)) return false;
    }
  }
  return true;
}

// The bytes of the move MoveTo writes from (fromRow, fromColumn).
std::size_t MoveLength(int fromRow, int fromColumn, int row, int column) {
  if (row == fromRow && fromColumn >= 1) {
    const int ahead = column - fromColumn;
    if (ahead == 1) return 3;
    if (ahead > 0 && DigitCount(ahead) < DigitCount(column))
      return static_cast<std::size_t>(3 + DigitCount(ahead));
    return static_cast<std::size_t>(3 + DigitCount(column));
  }
  return static_cast<std::size_t>(4 + DigitCount(row) + DigitCount(column));
}

void SetAttribute(bool& known, ColorAttribute& current, const ColorAttribute& color,
                  std::string& out) {
  if (known && color == current) return;
  out += "\x1b[";
  bool first = true;
  auto add = [&](int p) {
    if (!first) out += ';';
    first = false;
    AppendNumber(out, p);
  };
  if (!known) {
    add(0);
    add(AnsiForeground(color.foreground));
    add(AnsiBackground(color.background));
    if (color.blink) add(5);
  } else {
    if (color.foreground != current.foreground) add(AnsiForeground(color.foreground));
    if (color.background != current.background) add(AnsiBackground(color.background));
    if (color.blink != current.blink) add(color.blink ? 5 : 25);
  }
  out += 'm';
  current = color;
  known = true;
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

void Renderer::MoveTo(Shown& shown, int row, int column, std::string& out) const {
  if (row == shown.cursorRow && column == shown.cursorColumn) return;
  out += "\x1b[";
  if (row == shown.cursorRow && shown.cursorColumn >= 1) {
    // Within the row a column move is shorter: forward by n, or to column n.
    const int ahead = column - shown.cursorColumn;
    if (ahead > 0 && (ahead == 1 || DigitCount(ahead) < DigitCount(column))) {
      if (ahead > 1) AppendNumber(out, ahead);
      out += 'C';
    } else {
      AppendNumber(out, column);
      out += 'G';
    }
  } else {
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
    out += 'H';
  }
  shown.cursorRow = row;
  shown.cursorColumn = column;
}

void Renderer::Clear(Shown& shown, std::string& out) const {
  // On a terminal of exactly 80x25 the erase and the repeat leave every cell
  // blank in light grey on black, so that blanks cost nothing more. On a
  // larger one the margin keeps the terminal's own colours, and every cell
  // of the screen is painted.
  const bool exact = columns_ == console::kColumns && rows_ == console::kRows;
  out += exact ? "\x1b[0;37;40m" : "\x1b[0m";
  out += kModes;
  if (bracketedPaste_) out += kPasteOn;
  out += kHomeAndClear;
  if (exact) out += PaintBlankRows();
  for (auto& row : shown.cells) row.fill(exact ? ScreenCell{' ', kClearColor} : kUnknownCell);
  shown.attributeKnown = exact;
  shown.attribute = kClearColor;
  shown.cursorShown = false;
  shown.cursorRow = exact ? kRows : 1;
  shown.cursorColumn = exact ? 0 : 1;  // the last column, where the cursor stays
}

void Renderer::DrawCells(const Frame& frame, Shown& shown, std::string& out) const {
  const int lastRow = rows_ < kRows ? rows_ : kRows;
  const int lastColumn = columns_ < kColumns ? columns_ : kColumns;
  std::string body;
  body.reserve(4096);
  bool moved = false;
  for (int r = 1; r <= lastRow; ++r) {
    auto& shownRow = shown.cells[r - 1];
    for (int c = 1; c <= lastColumn; ++c) {
      const ScreenCell& cell = frame.cells[r - 1][c - 1];
      if (cell == shownRow[c - 1]) continue;
      if (shown.cursorRow != r || shown.cursorColumn != c) {
        moved = true;
        // A short gap of unchanged cells in the current colours is cheaper
        // written again than jumped over.
        bool bridge = shown.cursorRow == r && shown.cursorColumn >= 1 && shown.cursorColumn < c &&
                      shown.attributeKnown;
        std::size_t gapBytes = 0;
        const std::size_t moveBytes = MoveLength(shown.cursorRow, shown.cursorColumn, r, c);
        for (int g = shown.cursorColumn; bridge && g < c; ++g) {
          const ScreenCell& between = shownRow[g - 1];
          gapBytes += Glyph(between.character, utf8_).size();
          bridge = between.color == shown.attribute && gapBytes <= moveBytes;
        }
        if (bridge) {
          for (int g = shown.cursorColumn; g < c; ++g)
            body += Glyph(shownRow[g - 1].character, utf8_);
          shown.cursorColumn = c;
        } else {
          MoveTo(shown, r, c, body);
        }
      }
      SetAttribute(shown.attributeKnown, shown.attribute, cell.color, body);
      body += Glyph(cell.character, utf8_);
      shownRow[c - 1] = cell;
      // At the terminal's last column, with autowrap off, the cursor stays.
      shown.cursorColumn = c < columns_ ? c + 1 : 0;
    }
  }
  // Text typed where the cursor stands needs no hiding; anything else would
  // have the cursor darting about while cells change.
  if (moved && shown.cursorShown) {
    out += "\x1b[?25l";
    shown.cursorShown = false;
  }
  out += body;
}

void Renderer::PlaceCursor(const Frame& frame, Shown& shown, std::string& out) const {
  if (frame.cursorVisible) {
    MoveTo(shown, frame.cursorRow, frame.cursorColumn, out);
    if (!shown.cursorShown) out += "\x1b[?25h";
    shown.cursorShown = true;
  } else if (shown.cursorShown) {
    out += "\x1b[?25l";
    shown.cursorShown = false;
  }
}

std::string Renderer::RenderNotice() {
  if (noticeShown_) return {};
  std::string out("\x1b[0m");
  out += kModes;
  if (bracketedPaste_) out += kPasteOn;
  out += kHomeAndClear;
  std::vector<std::string> lines = SmallTerminalNotice(columns_, rows_, utf8_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
  }
  noticeShown_ = true;
  valid_ = false;
  shown_.attributeKnown = false;
  shown_.cursorShown = false;
  shown_.cursorRow = shown_.cursorColumn = 0;
  return out;
}

std::string Renderer::Render(const Frame& frame) {
  if (TooSmall()) return RenderNotice();
  noticeShown_ = false;
  std::string out;
  if (!valid_) {
    Clear(shown_, out);
    DrawCells(frame, shown_, out);
    PlaceCursor(frame, shown_, out);
    valid_ = true;
    return out;
  }
  Shown afterDiff = shown_;
  DrawCells(frame, afterDiff, out);
  PlaceCursor(frame, afterDiff, out);
  // When most of the screen changes (a new screen), clearing and drawing
  // what is not blank is shorter than the difference.
  if (out.size() > 64 + kHomeAndClear.size()) {
    Shown afterClear = shown_;
    std::string redraw;
    Clear(afterClear, redraw);
    DrawCells(frame, afterClear, redraw);
    PlaceCursor(frame, afterClear, redraw);
    if (redraw.size() < out.size()) {
      shown_ = afterClear;
      return redraw;
    }
  }
  shown_ = afterDiff;
  return out;
}

std::string Renderer::RenderFinal(const Frame& frame) {
  std::string out;
  if (IsBlankFrame(frame)) {
    out = "\x1b[0m\x1b[H\x1b[2J";
    valid_ = false;
    shown_.attributeKnown = false;
    shown_.cursorRow = shown_.cursorColumn = 1;
  } else {
    if (TooSmall()) valid_ = false;  // the notice goes; the cells are clipped
    if (!valid_) Clear(shown_, out);
    DrawCells(frame, shown_, out);
    valid_ = true;
  }
  int row = frame.cursorRow < rows_ ? frame.cursorRow : rows_;
  int column = frame.cursorColumn < columns_ ? frame.cursorColumn : columns_;
  MoveTo(shown_, row < 1 ? 1 : row, column < 1 ? 1 : column, out);
  return out;
}

}  // namespace kaldorex::terminal
