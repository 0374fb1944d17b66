// A small terminal emulator for the benchmark: enough of ECMA-48/xterm to
// follow what the program and the reference programs write, so that the
// harness knows when a frame is complete and which cells a frame changed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kaldorex::bench {

inline constexpr int kVtRows = 25;
inline constexpr int kVtColumns = 80;
// A 24-bit colour is kept as kRgbColor + 0xRRGGBB in a cell's colours.
inline constexpr int kRgbColor = 1 << 24;

struct VtCell {
  char32_t glyph = U' ';
  int foreground = 39;  // SGR numbers; 39 and 49 are the terminal's own
  int background = 49;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
};

// Two cells look the same: a blank shows only its background.
bool LookSame(const VtCell& a, const VtCell& b);
bool IsVisible(const VtCell& cell);  // a glyph other than a blank
std::size_t Utf8Length(char32_t glyph);

class VtScreen {
 public:
  using Grid = std::array<std::array<VtCell, kVtColumns>, kVtRows>;

  VtScreen();
  void Feed(std::string_view bytes);

  const Grid& Cells() const { return cells_; }
  bool SameAs(const VtScreen& other) const;
  // The UTF-8 bytes of every cell of `after` that looks different here.
  std::size_t ChangedBytes(const VtScreen& after) const;
  std::size_t ChangedCells(const VtScreen& after) const;
  // UTF-8 bytes of the visible glyphs, and how many cells show one.
  std::size_t VisibleBytes() const;
  std::size_t VisibleCells() const;
  std::string RowText(int row) const;  // 1-based, UTF-8
  bool Contains(std::string_view utf8) const;
  bool CursorVisible() const { return cursorVisible_; }
  // Sequences the emulator did not know (a sign the harness misreads).
  std::size_t Unknown() const { return unknown_; }

 private:
  void Put(char32_t glyph);
  void Control(unsigned char byte);
  void Csi(char final, bool isPrivate, const int* params, int count);
  void Sgr(const int* params, int count);
  void Erase(int row, int from, int to);  // 0-based row, columns [from, to)
  void LineFeed();

  Grid cells_;
  int row_ = 0, column_ = 0;  // 0-based
  bool wrapPending_ = false;
  bool autowrap_ = true;
  bool cursorVisible_ = true;
  VtCell pen_;
  int savedRow_ = 0, savedColumn_ = 0;
  char32_t last_ = U' ';
  bool g0Graphics_ = false;
  std::size_t unknown_ = 0;
  // Parser state, so that a sequence may be split across reads.
  std::string pending_;
};

}  // namespace kaldorex::bench
