/*
 * Keeps a model of a terminal screen from the bytes a program writes, so that two screens can be
 * compared and their text counted in cells and UTF-8 bytes. Feed cuts the stream into glyphs for
 * Put, control bytes for Control and sequences for Csi, which hands colours to Sgr. They share the
 * cursor, the pen that new cells copy, and wrapPending_. A sequence cut off at the end of one Feed
 * waits in pending_ for the next, so chunks must come in order but may be split anywhere.
 */
#include "bench/vt_screen.h"

#include <algorithm>

namespace kaldorex::bench {
namespace {

// The terminal's own colours are taken as light grey on black, the colours
// the program sets, so that a blank cleared either way looks the same.
constexpr int kDefaultForeground = 37;
// Colours are kept as SGR numbers, foreground in the 30s or 90s and background in the 40s, so
// these defaults equal an explicit 37 and 40.
constexpr int kDefaultBackground = 40;

// DEC special graphics, for a program that draws lines through G0 = '0'.
char32_t DecGraphic(unsigned char c) {
  switch (c) {
    case 'j':
      return U'┘';
    case 'k':
      return U'┐';
    case 'l':
      return U'┌';
    case 'm':
      return U'└';
    case 'n':
      return U'┼';
    case 'q':
      return U'─';
    case 't':
      return U'├';
    case 'u':
      return U'┤';
    case 'v':
      return U'┴';
    case 'w':
      return U'┬';
    case 'x':
      return U'│';
    default:
      // Characters without a line shape here stay as they are.
      return c;
  }
}

bool IsBlankGlyph(char32_t glyph) {
  return glyph == U' ' || glyph == 0 || glyph == 0xA0;
}

}  // namespace

// Only the glyph counts: a space on a red background is not visible here, though LookSame tells it
// from a space on black.
bool IsVisible(const VtCell& cell) {
  return !IsBlankGlyph(cell.glyph);
}

// Between two blanks the foreground, bold and blink are left out: a space in 31 on 40 looks the
// same as one in 37 on 40. Between two glyphs each attribute listed must agree.
bool LookSame(const VtCell& a, const VtCell& b) {
  const bool blankA = !IsVisible(a), blankB = !IsVisible(b);
  if (blankA != blankB) return false;
  if (blankA) return a.background == b.background && a.reverse == b.reverse;
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background &&
         a.blink == b.blink && a.bold == b.bold && a.reverse == b.reverse;
}

// The box bar U+2550 takes 3 bytes, é (U+00E9) takes 2.
std::size_t Utf8Length(char32_t glyph) {
  if (glyph < 0x80) return 1;
  if (glyph < 0x800) return 2;
  if (glyph < 0x10000) return 3;
  return 4;
}

VtScreen::VtScreen() {
  pen_.foreground = kDefaultForeground;
  pen_.background = kDefaultBackground;
  // The pen must have its default colours before the rows are filled with it.
  for (auto& row : cells_) row.fill(pen_);
}

// Only the cells are compared; the position and visibility of the cursor do not matter.
bool VtScreen::SameAs(const VtScreen& other) const {
  for (int r = 0; r < kVtRows; ++r) {
    for (int c = 0; c < kVtColumns; ++c) {
      if (!LookSame(cells_[r][c], other.cells_[r][c])) return false;
    }
  }
  return true;
}

// Counts the text alone that turns this screen into `after`, without cursor moves or colours. A
// cell that becomes a space still costs its one byte.
std::size_t VtScreen::ChangedBytes(const VtScreen& after) const {
  std::size_t bytes = 0;
  for (int r = 0; r < kVtRows; ++r) {
    for (int c = 0; c < kVtColumns; ++c) {
      if (!LookSame(cells_[r][c], after.cells_[r][c]))
        bytes += Utf8Length(after.cells_[r][c].glyph);
    }
  }
  return bytes;
}

std::size_t VtScreen::ChangedCells(const VtScreen& after) const {
  std::size_t count = 0;
  for (int r = 0; r < kVtRows; ++r) {
    for (int c = 0; c < kVtColumns; ++c) count += !LookSame(cells_[r][c], after.cells_[r][c]);
  }
  return count;
}

std::size_t VtScreen::VisibleBytes() const {
  std::size_t bytes = 0;
  for (const auto& row : cells_) {
    for (const VtCell& cell : row) bytes += IsVisible(cell) ? Utf8Length(cell.glyph) : 0;
  }
  return bytes;
}

std::size_t VtScreen::VisibleCells() const {
  std::size_t count = 0;
  for (const auto& row : cells_) {
    for (const VtCell& cell : row) count += IsVisible(cell);
  }
  return count;
}

// The row counts from 1, unlike the indexes used inside the class. Each cell gives one character,
// a zero glyph a space, so trailing blanks are kept.
std::string VtScreen::RowText(int row) const {
  std::string out;
  for (const VtCell& cell : cells_[row - 1]) {
    char32_t g = cell.glyph ? cell.glyph : U' ';
    if (g < 0x80) {
      out += static_cast<char>(g);
    } else if (g < 0x800) {
      // é, 0xE9, becomes 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (g >> 6));
      out += static_cast<char>(0x80 | (g & 0x3F));
    } else if (g < 0x10000) {
      out += static_cast<char>(0xE0 | (g >> 12));
      out += static_cast<char>(0x80 | ((g >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (g & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (g >> 18));
      out += static_cast<char>(0x80 | ((g >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((g >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (g & 0x3F));
    }
  }
  return out;
}

// Searches row by row, so a text that runs on into the next row is not found.
bool VtScreen::Contains(std::string_view utf8) const {
  for (int r = 1; r <= kVtRows; ++r) {
    if (RowText(r).find(utf8) != std::string::npos) return true;
  }
  return false;
}

// Clears the cells from `from` up to but not including `to`, counted from 0. The columns are
// clamped to the screen; the row must already be valid. Bold and blink are not carried into the
// blanks.
void VtScreen::Erase(int row, int from, int to) {
  VtCell blank;
  blank.foreground = pen_.foreground;
  blank.background = pen_.background;  // erased in the current background
  blank.reverse = pen_.reverse;
  for (int c = std::max(from, 0); c < std::min(to, kVtColumns); ++c) cells_[row][c] = blank;
}

// The column stays where it is. On the last row the cursor stays too: the rows move up by one, and
// the new bottom row takes the pen's background.
void VtScreen::LineFeed() {
  if (row_ + 1 < kVtRows) {
    ++row_;
    return;
  }
  for (int r = 0; r + 1 < kVtRows; ++r) cells_[r] = cells_[r + 1];
  Erase(kVtRows - 1, 0, kVtColumns);
}

// A glyph in the last column leaves the cursor there and only notes the wrap, which the next glyph
// carries out. Filling the bottom right cell therefore does not scroll the screen by itself. With
// autowrap off, further glyphs overwrite the last column.
void VtScreen::Put(char32_t glyph) {
  if (wrapPending_ && autowrap_) {
    column_ = 0;
    LineFeed();
  }
  wrapPending_ = false;
  VtCell cell = pen_;
  cell.glyph = glyph;
  cells_[row_][column_] = cell;
  // Remembered for the repeat sequence, CSI b.
  last_ = glyph;
  if (column_ + 1 < kVtColumns) {
    ++column_;
  } else {
    wrapPending_ = true;
  }
}

void VtScreen::Control(unsigned char byte) {
  switch (byte) {
    case '\r':
      column_ = 0, wrapPending_ = false;
      break;
    case '\n':
    case 0x0B:
    case 0x0C:
      LineFeed();
      wrapPending_ = false;
      break;
    case '\b':
      if (column_ > 0) --column_;
      wrapPending_ = false;
      break;
    case '\t':
      // Tab stops are eight columns apart: from index 3 to 8, from 8 to 16, and never past the
      // last column.
      column_ = std::min(kVtColumns - 1, (column_ / 8 + 1) * 8);
      break;
    case 0x07:
    case 0x0E:
    case 0x0F:
      break;
    default:
      ++unknown_;
  }
}

void VtScreen::Sgr(const int* params, int count) {
  static const int zero = 0;
  // An empty sequence, ESC [ m, means a reset, the same as 0.
  if (count == 0) params = &zero, count = 1;
  for (int i = 0; i < count; ++i) {
    int p = params[i];
    if (p == 0) {
      pen_ = VtCell{};
      pen_.foreground = kDefaultForeground;
      pen_.background = kDefaultBackground;
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 22) {
      pen_.bold = false;
    } else if (p == 5) {
      pen_.blink = true;
    } else if (p == 25) {
      pen_.blink = false;
    } else if (p == 7) {
      pen_.reverse = true;
    } else if (p == 27) {
      pen_.reverse = false;
    } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
      pen_.foreground = p;
    } else if (p == 39) {
      pen_.foreground = kDefaultForeground;
    } else if (p >= 40 && p <= 47) {
      pen_.background = p;
    } else if (p >= 100 && p <= 107) {
      // A bright background is stored as its normal partner: 104 becomes 44.
      pen_.background = p - 60;
    } else if (p == 49) {
      pen_.background = kDefaultBackground;
    } else if ((p == 38 || p == 48) && i + 2 < count && params[i + 1] == 5) {
      int n = params[i + 2];
      // Palette entries 0 to 15 get the number of the equivalent plain code, so that 38;5;9 equals
      // 91; entry 200 becomes 1200, apart from the plain codes. For a background, entry 1 gives 31
      // and then 41.
      int sgr = n < 8 ? 30 + n : n < 16 ? 90 + n - 8 : 1000 + n;
      if (p == 38)
        pen_.foreground = sgr;
      else
        pen_.background = sgr < 90 ? sgr + 10 : sgr;
      // Steps over the 5 and the palette number, which would otherwise be read as codes of their
      // own, the 5 as blink.
      i += 2;
    } else if ((p == 38 || p == 48) && i + 4 < count && params[i + 1] == 2) {
      // 24-bit colour: kept apart from every palette number.
      const int rgb =
          (params[i + 2] & 0xFF) << 16 | (params[i + 3] & 0xFF) << 8 | (params[i + 4] & 0xFF);
      (p == 38 ? pen_.foreground : pen_.background) = kRgbColor + rgb;
      i += 4;
    } else if (p == 4 || p == 24 || p == 2 || p == 3 || p == 23 || p == 10 || p == 11) {
      // underline, dim, italic, fonts: not used by the programs measured
    } else {
      ++unknown_;
    }
  }
}

void VtScreen::Csi(char final, bool isPrivate, const int* params, int count) {
  // A missing or zero parameter takes the fallback, so ESC [ H goes to row 1, column 1 and ESC [ A
  // moves up one row.
  auto arg = [&](int i, int fallback) { return i < count && params[i] > 0 ? params[i] : fallback; };
  if (isPrivate) {
    if (final != 'h' && final != 'l') return;
    for (int i = 0; i < count; ++i) {
      if (params[i] == 25) cursorVisible_ = final == 'h';
      if (params[i] == 7) autowrap_ = final == 'h';
    }
    return;
  }
  wrapPending_ = false;
  switch (final) {
    case 'H':
    case 'f':
      // Parameters count from 1 and the fields from 0; the clamp keeps a position beyond the edge
      // on the screen, since Put indexes the cells without checking.
      row_ = std::clamp(arg(0, 1) - 1, 0, kVtRows - 1);
      column_ = std::clamp(arg(1, 1) - 1, 0, kVtColumns - 1);
      break;
    case 'A':
      row_ = std::max(0, row_ - arg(0, 1));
      break;
    case 'B':
      row_ = std::min(kVtRows - 1, row_ + arg(0, 1));
      break;
    case 'C':
      column_ = std::min(kVtColumns - 1, column_ + arg(0, 1));
      break;
    case 'D':
      column_ = std::max(0, column_ - arg(0, 1));
      break;
    case 'E':
      row_ = std::min(kVtRows - 1, row_ + arg(0, 1)), column_ = 0;
      break;
    case 'F':
      row_ = std::max(0, row_ - arg(0, 1)), column_ = 0;
      break;
    case 'G':
    case '`':
      column_ = std::clamp(arg(0, 1) - 1, 0, kVtColumns - 1);
      break;
    case 'd':
      row_ = std::clamp(arg(0, 1) - 1, 0, kVtRows - 1);
      break;
    case 'J': {
      // 0 clears from the cursor to the end, 1 from the start through the cursor's own cell, any
      // other value everything. The cursor does not move.
      int mode = count > 0 ? params[0] : 0;
      if (mode == 0) {
        Erase(row_, column_, kVtColumns);
        for (int r = row_ + 1; r < kVtRows; ++r) Erase(r, 0, kVtColumns);
      } else if (mode == 1) {
        for (int r = 0; r < row_; ++r) Erase(r, 0, kVtColumns);
        Erase(row_, 0, column_ + 1);
      } else {
        for (int r = 0; r < kVtRows; ++r) Erase(r, 0, kVtColumns);
      }
      break;
    }
    case 'K': {
      int mode = count > 0 ? params[0] : 0;
      if (mode == 0)
        Erase(row_, column_, kVtColumns);
      else if (mode == 1)
        Erase(row_, 0, column_ + 1);
      else
        Erase(row_, 0, kVtColumns);
      break;
    }
    case 'X':
      Erase(row_, column_, column_ + arg(0, 1));
      break;
    case 'b':
      // Going through Put gives the repeats the same pen, cursor steps and wrapping as if they had
      // been sent one by one.
      for (int i = arg(0, 1); i > 0; --i) Put(last_);
      break;
    case '@': {
      auto& row = cells_[row_];
      // n is held to the cells left in the row, or the iterators below would leave it. The cells
      // shift right over themselves, so they are moved from the end backwards; those pushed past
      // the edge are lost.
      int n = std::min(arg(0, 1), kVtColumns - column_);
      std::move_backward(row.begin() + column_, row.end() - n, row.end());
      Erase(row_, column_, column_ + n);
      break;
    }
    case 'P': {
      auto& row = cells_[row_];
      int n = std::min(arg(0, 1), kVtColumns - column_);
      // Here the cells shift left, so a forward move is the right order; the n cells freed at the
      // end are then blanked.
      std::move(row.begin() + column_ + n, row.end(), row.begin() + column_);
      Erase(row_, kVtColumns - n, kVtColumns);
      break;
    }
    case 'm':
      Sgr(params, count);
      break;
    // Accepted without effect, so that they do not add to unknown_.
    case 'h':
    case 'l':
    case 'r':
    case 't':
    case 'n':
    case 'c':
    case 'q':
      break;
    default:
      ++unknown_;
  }
}

void VtScreen::Feed(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t i = 0;
  const std::size_t size = pending_.size();
  while (i < size) {
    const auto b = static_cast<unsigned char>(pending_[i]);
    if (b == 0x1b) {
      // Each break in this loop leaves i at the start of an unfinished sequence, so its bytes stay
      // in pending_ and are parsed again from there once more have arrived.
      if (i + 1 >= size) break;
      const char kind = pending_[i + 1];
      if (kind == '[') {
        std::size_t j = i + 2;
        bool isPrivate = false;
        if (j < size && (pending_[j] == '?' || pending_[j] == '>' || pending_[j] == '=')) {
          isPrivate = true;
          ++j;
        }
        int params[16];
        // n is -1 until a digit is seen, so an empty parameter is stored as 0: "5;;7" gives 5, 0,
        // 7. Parameters after the sixteenth are dropped.
        int count = 0, n = -1;
        while (j < size && ((pending_[j] >= '0' && pending_[j] <= '9') || pending_[j] == ';' ||
                            pending_[j] == ':')) {
          if (pending_[j] == ';' || pending_[j] == ':') {
            if (count < 16) params[count++] = n < 0 ? 0 : n;
            n = -1;
          } else {
            n = (n < 0 ? 0 : n * 10) + (pending_[j] - '0');
          }
          ++j;
        }
        while (j < size && pending_[j] >= 0x20 && pending_[j] <= 0x2F) ++j;  // intermediates
        if (j >= size) break;
        // The last parameter has no separator behind it and is stored here. With no parameter at
        // all count stays 0, which Sgr and the arg fallbacks rely on.
        if ((n >= 0 || count > 0) && count < 16) params[count++] = n < 0 ? 0 : n;
        Csi(pending_[j], isPrivate, params, count);
        i = j + 1;
      } else if (kind == '(' || kind == ')' || kind == '*' || kind == '+') {
        if (i + 2 >= size) break;
        // Only the G0 set is followed: '0' turns line drawing on, another set turns it off.
        if (kind == '(') g0Graphics_ = pending_[i + 2] == '0';
        i += 3;
      } else if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
        // These strings, such as a window title, show nothing on the screen; they are skipped up
        // to a BEL or ESC \.
        std::size_t j = i + 2;
        while (j < size && pending_[j] != 0x07 &&
               !(pending_[j] == 0x1b && j + 1 < size && pending_[j + 1] == '\\'))
          ++j;
        if (j >= size || (pending_[j] == 0x1b && j + 1 >= size)) break;
        i = pending_[j] == 0x07 ? j + 1 : j + 2;
      } else {
        if (kind == '7')
          savedRow_ = row_, savedColumn_ = column_;
        else if (kind == '8')
          row_ = savedRow_, column_ = savedColumn_;
        else if (kind == 'M')
          row_ = std::max(0, row_ - 1);
        else if (kind == 'c')
          cells_ = VtScreen().cells_, row_ = column_ = 0;
        else if (kind != '=' && kind != '>')
          ++unknown_;
        i += 2;
      }
    } else if (b < 0x20 || b == 0x7f) {
      Control(b);
      ++i;
    } else if (b < 0x80) {
      Put(g0Graphics_ ? DecGraphic(b) : b);
      ++i;
    } else {
      // The lead byte tells how many bytes follow. A stray continuation byte has none and is shown
      // as '?'.
      std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
      if (i + extra >= size) break;
      // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and (3 << 6) | 0x29 is
      // 0xE9, é.
      char32_t c = b & (0x3F >> extra);
      for (std::size_t k = 1; k <= extra; ++k) c = (c << 6) | (pending_[i + k] & 0x3F);
      Put(extra ? c : U'?');
      i += extra + 1;
    }
  }
  // Drops what has been handled; an unfinished tail stays for the next call.
  pending_.erase(0, i);
}

}  // namespace kaldorex::bench
