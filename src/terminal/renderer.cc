#include "terminal/renderer.h"

#include <string_view>

#include "terminal/color_codes.h"
#include "terminal/glyphs.h"
#include "terminal/sequences.h"
#include "terminal/size_notice.h"

namespace kaldorex::terminal {
namespace {

using console::CellGrid;
using console::ColorAttribute;
using console::Frame;
using console::kColumns;
using console::kRows;
using console::ScreenCell;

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
      if (r > 1) sequence::AppendCursorTo(out, r, 1);
      out += ' ';
      sequence::AppendRepeat(out, kColumns - 1);
    }
    return out;
  }();
  return paint;
}

// Cursor hidden and autowrap off, the modes every drawing starts with.
void AppendModes(std::string& out, bool bracketedPaste) {
  out += sequence::kAutowrapOff;
  out += sequence::kCursorHide;
  if (bracketedPaste) out += sequence::kPasteOn;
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

}  // namespace

void Renderer::Resize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  valid_ = false;
  noticeShown_ = false;
}

void Renderer::MoveTo(Shown& shown, int row, int column, std::string& out) const {
  if (row == shown.cursorRow && column == shown.cursorColumn) return;
  out += sequence::MoveFrom(shown.cursorRow, shown.cursorColumn, row, column).View();
  shown.cursorRow = row;
  shown.cursorColumn = column;
}

void Renderer::SetAttribute(Shown& shown, const ColorAttribute& color, std::string& out) const {
  if (shown.attributeKnown && color == shown.attribute) return;
  AppendAttribute(out, shown.attributeKnown, shown.attribute, color, options_.trueColor);
  shown.attribute = color;
  shown.attributeKnown = true;
}

void Renderer::Clear(Shown& shown, std::string& out) const {
  // On a terminal of exactly 80x25 the erase and the repeat leave every cell
  // blank in light grey on black, so that blanks cost nothing more. On a
  // larger one the margin keeps the terminal's own colours, and every cell
  // of the screen is painted.
  const bool exact = columns_ == console::kColumns && rows_ == console::kRows;
  if (exact) {
    AppendAttribute(out, false, {}, kClearColor, options_.trueColor);
  } else {
    out += sequence::kResetAttributes;
  }
  AppendModes(out, options_.bracketedPaste);
  out += sequence::kHomeAndClear;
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
  const GlyphTable& glyphs = Glyphs(options_.utf8);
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
        const sequence::CursorMove move =
            sequence::MoveFrom(shown.cursorRow, shown.cursorColumn, r, c);
        for (int g = shown.cursorColumn; bridge && g < c; ++g) {
          const ScreenCell& between = shownRow[g - 1];
          gapBytes += glyphs[between.character].size();
          bridge = between.color == shown.attribute && gapBytes <= move.size;
        }
        if (bridge) {
          for (int g = shown.cursorColumn; g < c; ++g) body += glyphs[shownRow[g - 1].character];
        } else {
          body += move.View();
          shown.cursorRow = r;
        }
        shown.cursorColumn = c;
      }
      SetAttribute(shown, cell.color, body);
      body += glyphs[cell.character];
      shownRow[c - 1] = cell;
      // At the terminal's last column, with autowrap off, the cursor stays.
      shown.cursorColumn = c < columns_ ? c + 1 : 0;
    }
  }
  // Text typed where the cursor stands needs no hiding; anything else would
  // have the cursor darting about while cells change.
  if (moved && shown.cursorShown) {
    out += sequence::kCursorHide;
    shown.cursorShown = false;
  }
  out += body;
}

void Renderer::PlaceCursor(const Frame& frame, Shown& shown, std::string& out) const {
  if (frame.cursorVisible) {
    MoveTo(shown, frame.cursorRow, frame.cursorColumn, out);
    if (!shown.cursorShown) out += sequence::kCursorShow;
    shown.cursorShown = true;
  } else if (shown.cursorShown) {
    out += sequence::kCursorHide;
    shown.cursorShown = false;
  }
}

std::string Renderer::RenderNotice() {
  if (noticeShown_) return {};
  std::string out(sequence::kResetAttributes);
  AppendModes(out, options_.bracketedPaste);
  out += sequence::kHomeAndClear;
  std::vector<std::string> lines = SmallTerminalNotice(columns_, rows_, options_.utf8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    sequence::AppendCursorTo(out, static_cast<int>(i) + 1, 1);
    out += lines[i];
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
  if (out.size() > 64 + sequence::kHomeAndClear.size()) {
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

std::string Renderer::RenderFinal(const Frame& frame, bool lineBelow) {
  std::string out;
  const bool blank = IsBlankFrame(frame);
  if (blank) {
    out = sequence::kResetAttributes;
    out += sequence::kHomeAndClear;
    valid_ = false;
    shown_.attributeKnown = false;
    shown_.cursorRow = shown_.cursorColumn = 1;
  } else {
    if (TooSmall()) valid_ = false;  // the notice goes; the cells are clipped
    if (!valid_) Clear(shown_, out);
    DrawCells(frame, shown_, out);
    valid_ = true;
  }
  // Home, on a cleared screen, is already a line of its own.
  if (lineBelow && blank) return out;
  if (lineBelow) {
    MoveTo(shown_, rows_ < kRows ? rows_ : kRows, 1, out);
    out += sequence::kNewLine;
    shown_.cursorRow = shown_.cursorColumn = 0;
    return out;
  }
  int row = frame.cursorRow < rows_ ? frame.cursorRow : rows_;
  int column = frame.cursorColumn < columns_ ? frame.cursorColumn : columns_;
  MoveTo(shown_, row < 1 ? 1 : row, column < 1 ? 1 : column, out);
  return out;
}

}  // namespace kaldorex::terminal
