#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/palette.h"
#include "terminal/color_codes.h"
#include "terminal/glyphs.h"
#include "terminal/size_notice.h"

namespace kaldorex::terminal {
namespace {

using console::ColorAttribute;
using console::Frame;
using console::ScreenCell;

// A 24-bit colour as the fake terminal keeps it, apart from the 16 colours.
int DirectColor(int red, int green, int blue) {
  return 1 << 24 | red << 16 | green << 8 | blue;
}
int DirectColor(const console::Rgb& rgb) {
  return DirectColor(rgb.red, rgb.green, rgb.blue);
}

// A small terminal that understands exactly the sequences the renderer may
// send; anything else, or a raw control byte, fails the test.
class FakeTerminal {
 public:
  struct Cell {
    char32_t glyph = ' ';
    int foreground = 39;  // the terminal's own colours until set
    int background = 49;
    bool blink = false;
  };

  FakeTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(rows, std::vector<Cell>(columns)) {
    for (auto& row : cells_) {
      for (Cell& cell : row) cell.glyph = U'#';  // whatever was there before
    }
  }

  void Apply(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Sequence(bytes, i);
      } else if (b < 0x20 || b == 0x7f) {
        ADD_FAILURE() << "raw control byte " << int(b) << " at " << i;
        ++i;
      } else {
        Put(Utf8(bytes, i));
      }
    }
  }

  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool Autowrap() const { return autowrap_; }
  bool BracketedPaste() const { return bracketedPaste_; }

 private:
  char32_t Utf8(const std::string& s, std::size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
        ADD_FAILURE() << "broken UTF-8 at " << i;
        return U'?';
      }
      c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
  }

  void Put(char32_t glyph) {
    last_ = glyph;
    if (wrapPending_) {
      wrapPending_ = false;
      if (row_ == rows_) {
        ADD_FAILURE() << "wrote past the last cell: the terminal scrolls";
        return;
      }
      ++row_;
      column_ = 1;
    }
    if (row_ <= rows_ && column_ <= columns_) {
      cells_[row_ - 1][column_ - 1] = Cell{glyph, foreground_, background_, blink_};
    }
    if (column_ < columns_) {
      ++column_;
    } else if (autowrap_) {
      wrapPending_ = true;
    }
  }

  std::size_t Sequence(const std::string& s, std::size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      ADD_FAILURE() << "not a CSI at " << i;
      return i + 1;
    }
    std::size_t j = i + 2;
    bool isPrivate = j < s.size() && s[j] == '?';
    if (isPrivate) ++j;
    std::vector<int> params;
    int n = -1;
    for (; j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';'); ++j) {
      if (s[j] == ';') {
        params.push_back(n < 0 ? 0 : n);
        n = -1;
      } else {
        n = (n < 0 ? 0 : n * 10) + (s[j] - '0');
      }
    }
    if (n >= 0 || !params.empty()) params.push_back(n < 0 ? 0 : n);
    if (j >= s.size()) {
      ADD_FAILURE() << "sequence cut short";
      return j;
    }
    char final = s[j];
    if (isPrivate) {
      bool on = final == 'h';
      if (params == std::vector<int>{25}) {
        cursorVisible_ = on;
      } else if (params == std::vector<int>{7}) {
        autowrap_ = on;
        wrapPending_ = false;
      } else if (params == std::vector<int>{2004}) {
        bracketedPaste_ = on;
      } else {
        ADD_FAILURE() << "unexpected private mode";
      }
    } else if (final == 'H') {
      wrapPending_ = false;
      row_ = params.size() > 0 && params[0] ? params[0] : 1;
      column_ = params.size() > 1 && params[1] ? params[1] : 1;
      if (row_ > rows_) row_ = rows_;
      if (column_ > columns_) column_ = columns_;
    } else if (final == 'C' && params.size() <= 1) {
      wrapPending_ = false;
      column_ += params.empty() || params[0] == 0 ? 1 : params[0];
      if (column_ > columns_) column_ = columns_;
    } else if (final == 'G' && params.size() <= 1) {
      wrapPending_ = false;
      column_ = params.empty() || params[0] == 0 ? 1 : params[0];
      if (column_ > columns_) column_ = columns_;
    } else if (final == 'J' && params == std::vector<int>{2}) {
      // An erase keeps the current background only (as tmux does).
      for (auto& row : cells_) {
        for (Cell& cell : row) cell = Cell{U' ', 39, background_, false};
      }
    } else if (final == 'b') {
      for (int k = params.empty() ? 1 : params[0]; k > 0; --k) Put(last_);
    } else if (final == 'm') {
      if (params.empty()) params.push_back(0);
      for (std::size_t k = 0; k < params.size(); ++k) {
        const int p = params[k];
        if ((p == 38 || p == 48) && k + 4 < params.size() && params[k + 1] == 2) {
          const int rgb = DirectColor(params[k + 2], params[k + 3], params[k + 4]);
          (p == 38 ? foreground_ : background_) = rgb;
          k += 4;
        } else if (p == 0) {
          foreground_ = 39, background_ = 49, blink_ = false;
        } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
          foreground_ = p;
        } else if (p >= 40 && p <= 47) {
          background_ = p;
        } else if (p == 5 || p == 25) {
          blink_ = p == 5;
        } else {
          ADD_FAILURE() << "unexpected SGR " << p;
        }
      }
    } else {
      ADD_FAILURE() << "unexpected final " << final;
    }
    return j + 1;
  }

  int columns_, rows_;
  std::vector<std::vector<Cell>> cells_;
  int row_ = 1, column_ = 1;
  int foreground_ = 39, background_ = 49;
  bool blink_ = false;
  bool cursorVisible_ = true;
  bool autowrap_ = true;
  bool bracketedPaste_ = false;
  char32_t last_ = U' ';
  bool wrapPending_ = false;
};

Frame BlankFrame() {
  Frame frame;
  for (auto& row : frame.cells) row.fill(ScreenCell{' ', {7, 0, false}});
  return frame;
}

void Put(Frame& frame, int row, int column, std::string_view text, ColorAttribute color = {}) {
  for (char c : console::ToCp437(text)) {
    frame.cells[row - 1][column - 1] = ScreenCell{static_cast<std::uint8_t>(c), color};
    ++column;
  }
}

// The terminal shows every cell of the frame: glyph, colours and blink.
void ExpectShows(const FakeTerminal& terminal, const Frame& frame, const std::string& where,
                 bool trueColor = false) {
  int wrong = 0;
  for (int r = 1; r <= console::kRows; ++r) {
    for (int c = 1; c <= console::kColumns; ++c) {
      const ScreenCell& want = frame.cells[r - 1][c - 1];
      const FakeTerminal::Cell& got = terminal.At(r, c);
      bool same =
          got.glyph == console::Cp437ToUnicode(want.character) &&
          got.foreground == (trueColor ? DirectColor(console::kPalette[want.color.foreground])
                                       : AnsiForeground(want.color.foreground)) &&
          got.background == (trueColor ? DirectColor(console::kPalette[want.color.background])
                                       : AnsiBackground(want.color.background)) &&
          got.blink == want.color.blink;
      if (!same && wrong++ < 5) ADD_FAILURE() << where << ": cell " << r << "," << c;
    }
  }
  EXPECT_EQ(terminal.CursorVisible(), frame.cursorVisible) << where;
  if (frame.cursorVisible) {
    EXPECT_EQ(terminal.CursorRow(), frame.cursorRow) << where;
    EXPECT_EQ(terminal.CursorColumn(), frame.cursorColumn) << where;
  }
  EXPECT_FALSE(terminal.Autowrap()) << where;
}

TEST(ColorMap, PcColorsToAnsi) {
  const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiForeground(pc), foreground[pc]) << "PC " << pc;
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiBackground(pc), background[pc]) << "PC " << pc;
}

TEST(Glyphs, CodePage437InUtf8AndInAscii) {
  struct Row {
    std::uint8_t code;
    const char* utf8;
    char ascii;
  };
  const Row rows[] = {
      {'A', "A", 'A'},
      {0, " ", ' '},
      {1, "\u263A", '?'},
      {27, "\u2190", '?'},
      {127, "\u2302", '?'},
      {0x82, "é", 'e'},
      {0x85, "à", 'a'},
      {0x8A, "è", 'e'},
      {0x88, "ê", 'e'},
      {0x87, "ç", 'c'},
      {0x93, "ô", 'o'},
      {0x97, "ù", 'u'},
      {0x90, "É", 'E'},
      {0x80, "Ç", 'C'},
      {0xE6, "µ", 'u'},
      {0xFD, "²", '2'},
      {0xC9, "╔", '+'},
      {0xBB, "╗", '+'},
      {0xC8, "╚", '+'},
      {0xBC, "╝", '+'},
      {0xCD, "═", '='},
      {0xBA, "║", '|'},
      {0xC4, "─", '-'},
      {0xB3, "│", '|'},
      {0xC5, "┼", '+'},
      {0xDA, "┌", '+'},
      {0xD9, "┘", '+'},
      {0xE3, "π", '?'},
      {0xF8, "°", '?'},
      {0xFF, "\u00A0", ' '},
      // the curve pages' plot
      {0xDB, "█", '#'},
      {0xDF, "▀", '"'},
      {0xDC, "▄", '_'},
      {0xB0, "░", ':'},
      {0xFA, "·", '.'},
      {0xB4, "┤", '+'},
      {0x1E, "▲", '^'},
      {0xF2, "≥", '>'},
      // the recall hint's arrow
      {24, "\u2191", '^'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CellGlyph(row.code, true), row.utf8) << "code " << int(row.code);
    EXPECT_EQ(CellGlyph(row.code, false), std::string(1, row.ascii)) << "code " << int(row.code);
  }
  for (int code = 0; code < 256; ++code) {
    char c = AsciiStandIn(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "code " << code;
  }
}

// Every byte value in every colour, through a sequence of random frames:
// after each output the terminal shows exactly the frame.
TEST(Renderer, TerminalShowsEveryFrame) {
  std::mt19937 random(7);
  Renderer renderer(true);
  FakeTerminal terminal(80, 25);
  Frame frame = BlankFrame();
  for (int step = 0; step < 40; ++step) {
    int changes = step == 0 ? 2000 : static_cast<int>(random() % 60);
    for (int k = 0; k < changes; ++k) {
      ScreenCell& cell = frame.cells[random() % 25][random() % 80];
      cell.character = static_cast<std::uint8_t>(random() % 256);
      cell.color = {static_cast<std::uint8_t>(random() % 16),
                    static_cast<std::uint8_t>(random() % 8), random() % 4 == 0};
    }
    frame.cursorVisible = random() % 2;
    frame.cursorRow = 1 + static_cast<int>(random() % 25);
    frame.cursorColumn = 1 + static_cast<int>(random() % 80);
    terminal.Apply(renderer.Render(frame));
    ExpectShows(terminal, frame, "step " + std::to_string(step));
  }
}

// On a terminal that draws 24-bit colour every colour is the PC's own value,
// frame after frame; the sequences are those of the 16 colours otherwise.
TEST(Renderer, TrueColorTerminalShowsThePcValues) {
  std::mt19937 random(11);
  Renderer renderer(RenderOptions{.utf8 = true, .trueColor = true});
  FakeTerminal terminal(80, 25);
  Frame frame = BlankFrame();
  for (int step = 0; step < 20; ++step) {
    for (int k = 0; k < (step == 0 ? 2000 : 60); ++k) {
      ScreenCell& cell = frame.cells[random() % 25][random() % 80];
      cell.character = static_cast<std::uint8_t>('A' + random() % 26);
      cell.color = {static_cast<std::uint8_t>(random() % 16),
                    static_cast<std::uint8_t>(random() % 8), random() % 4 == 0};
    }
    terminal.Apply(renderer.Render(frame));
    ExpectShows(terminal, frame, "step " + std::to_string(step), true);
  }

  struct Case {
    ColorAttribute from, to;
    bool known;
    std::string sgr;
  };
  const Case cases[] = {
      {{}, {6, 0, false}, false, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
      {{7, 0, false}, {14, 4, true}, true, "\x1b[38;2;255;255;85;48;2;170;0;0;5m"},
      {{7, 0, false}, {7, 1, false}, true, "\x1b[48;2;0;0;170m"},
      {{9, 0, true}, {9, 0, false}, true, "\x1b[25m"},
      {{7, 0, false}, {7, 0, false}, true, ""},
  };
  for (const Case& c : cases) {
    std::string direct;
    AppendAttribute(direct, c.known, c.from, c.to, true);
    EXPECT_EQ(direct, c.sgr) << c.sgr.substr(1);
  }
  std::string sixteen;
  AppendAttribute(sixteen, false, {}, {6, 0, false});
  EXPECT_EQ(sixteen, "\x1b[0;33;40m");  // brown as the terminal's dark yellow
}

// Erased, then each row painted by a space and its repeat to the end.
const std::string kClear = [] {
  std::string out = "\x1b[0;37;40m\x1b[?7l\x1b[?25l\x1b[H\x1b[2J \x1b[79b";
  for (int r = 2; r <= console::kRows; ++r) out += "\x1b[" + std::to_string(r) + ";1H \x1b[79b";
  return out;
}();

TEST(Renderer, FirstOutputClearsTheTerminalOnce) {
  Renderer renderer(true);
  Frame frame = BlankFrame();
  EXPECT_EQ(renderer.Render(frame), kClear);
  EXPECT_EQ(renderer.Render(frame), "");  // nothing changed, nothing sent
  FakeTerminal terminal(80, 25);
  terminal.Apply(kClear);
  ExpectShows(terminal, frame, "blank frame");
}

// After the clear only what is not a plain blank is written: runs of text,
// each colour once, short gaps in the same colours written again rather
// than jumped over.
TEST(Renderer, FullScreenWritesOnlyWhatIsNotBlank) {
  Renderer renderer(true);
  Frame frame = BlankFrame();
  Put(frame, 1, 10, "║", {8, 0, false});
  Put(frame, 1, 14, "MENU", {9, 0, false});
  Put(frame, 1, 20, "ab", {9, 0, false});
  Put(frame, 2, 1, "a  b", {7, 4, false});  // blanks on red are not plain blanks
  Put(frame, 3, 1, "x", {7, 0, true});
  Put(frame, 3, 3, "y", {7, 0, false});
  Put(frame, 4, 1, "n  o", {7, 0, false});
  const std::string out = renderer.Render(frame);
  EXPECT_EQ(out, kClear + std::string("\x1b[1;10H\x1b[90m║\x1b[3C\x1b[94mMENU\x1b[2Cab"
                                      "\x1b[2;1H\x1b[37;41ma  b"
                                      "\x1b[3;1H\x1b[40;5mx\x1b[C\x1b[25my"
                                      "\x1b[4;1Hn  o"));
  FakeTerminal terminal(80, 25);
  terminal.Apply(out);
  ExpectShows(terminal, frame, "menu-like frame");
}

// When a new screen replaces most of the old one, clearing and drawing the
// new one is shorter than erasing the old cell by cell; a small change stays
// a difference.
TEST(Renderer, NewScreenIsClearedWhenThatIsShorter) {
  Renderer renderer(true);
  Frame menu = BlankFrame();
  for (int r = 1; r <= 23; ++r) {
    Put(menu, r, 10, "╔═══════════════════════════════════════════════════════╗", {8, 0, false});
  }
  FakeTerminal terminal(80, 25);
  terminal.Apply(renderer.Render(menu));

  Frame page = BlankFrame();
  Put(page, 1, 25, "A propos", {3, 0, false});
  const std::string out = renderer.Render(page);
  EXPECT_EQ(out, kClear + std::string("\x1b[1;25H\x1b[36mA propos"));
  terminal.Apply(out);
  ExpectShows(terminal, page, "page after menu");

  Put(page, 5, 5, "ab");
  EXPECT_EQ(renderer.Render(page), "\x1b[5;5H\x1b[37mab");
  terminal.Apply("\x1b[5;5H\x1b[37mab");
  ExpectShows(terminal, page, "a small change");
}

TEST(Renderer, BracketedPasteAskedWithEveryFullRedraw) {
  Renderer renderer(true, true);
  FakeTerminal terminal(80, 25);
  Frame frame = BlankFrame();
  Put(frame, 1, 1, "x");
  std::string first = renderer.Render(frame);
  EXPECT_NE(first.find("\x1b[?2004h"), std::string::npos);
  terminal.Apply(first);
  EXPECT_TRUE(terminal.BracketedPaste());
  renderer.Invalidate();  // as after a suspend, when the shell turned it off
  EXPECT_NE(renderer.Render(frame).find("\x1b[?2004h"), std::string::npos);
  renderer.Resize(40, 10);
  EXPECT_NE(renderer.Render(frame).find("\x1b[?2004h"), std::string::npos);

  Renderer plain(true);  // not a terminal of ours: no modes beyond the screen's
  EXPECT_EQ(plain.Render(frame).find("2004"), std::string::npos);
}

TEST(Renderer, DiffSendsOnlyChangedRuns) {
  Renderer renderer(true);
  Frame frame = BlankFrame();
  renderer.Render(frame);

  Put(frame, 5, 10, "ab");
  EXPECT_EQ(renderer.Render(frame), "\x1b[5;10Hab");

  // Two runs on one row: one move each, none inside a run.
  Put(frame, 5, 20, "cd");
  Put(frame, 5, 30, "é");
  EXPECT_EQ(renderer.Render(frame), "\x1b[8Ccd\x1b[8Cé");

  // A run that carries on to the next row needs a move there: with autowrap
  // off the cursor stays in the last column.
  Put(frame, 7, 79, "xy");
  Put(frame, 8, 1, "z");
  EXPECT_EQ(renderer.Render(frame), "\x1b[7;79Hxy\x1b[8;1Hz");
}

TEST(Renderer, ColorsAreSetOnlyWhenTheyChange) {
  Renderer renderer(true);
  Frame frame = BlankFrame();
  renderer.Render(frame);

  Put(frame, 6, 15, "1)", {3, 0, false});
  EXPECT_EQ(renderer.Render(frame), "\x1b[6;15H\x1b[36m1)");
  // Still cyan on the terminal: no colour sent for more cyan text.
  Put(frame, 8, 15, "2)", {3, 0, false});
  EXPECT_EQ(renderer.Render(frame), "\x1b[8;15H2)");
  // Only what differs: the background alone, then blink on, then all back.
  Put(frame, 25, 1, "x", {3, 4, false});
  EXPECT_EQ(renderer.Render(frame), "\x1b[25;1H\x1b[41mx");
  Put(frame, 25, 2, "y", {14, 4, true});
  EXPECT_EQ(renderer.Render(frame), "\x1b[93;5my");
  Put(frame, 25, 3, "z", {7, 0, false});
  EXPECT_EQ(renderer.Render(frame), "\x1b[37;40;25mz");
}

TEST(Renderer, CursorShownOnlyWhileTheFrameWantsIt) {
  Renderer renderer(true);
  Frame frame = BlankFrame();
  renderer.Render(frame);

  frame.cursorVisible = true;
  frame.cursorRow = 10;
  frame.cursorColumn = 20;
  EXPECT_EQ(renderer.Render(frame), "\x1b[10;20H\x1b[?25h");
  // Typing a character where the cursor stands: nothing but the character.
  Put(frame, 10, 20, "4");
  frame.cursorColumn = 21;
  EXPECT_EQ(renderer.Render(frame), "4");
  // Anywhere else the cursor is hidden while the cells change.
  Put(frame, 12, 1, "?");
  frame.cursorRow = 12;
  frame.cursorColumn = 3;
  EXPECT_EQ(renderer.Render(frame), "\x1b[?25l\x1b[12;1H?\x1b[C\x1b[?25h");
  frame.cursorVisible = false;
  EXPECT_EQ(renderer.Render(frame), "\x1b[?25l");
  EXPECT_EQ(renderer.Render(frame), "");
}

TEST(Renderer, AsciiTerminalGetsOnlyAscii) {
  Renderer renderer(false);
  Frame frame = BlankFrame();
  for (int code = 0; code < 256; ++code) {
    frame.cells[code / 80][code % 80].character = static_cast<std::uint8_t>(code);
  }
  for (unsigned char c : renderer.Render(frame)) EXPECT_LT(c, 0x80);
}

TEST(Renderer, LargerTerminalShowsTheScreenTopLeft) {
  Renderer renderer(true);
  renderer.Resize(100, 30);
  FakeTerminal terminal(100, 30);
  Frame frame = BlankFrame();
  Put(frame, 1, 79, "ab");
  Put(frame, 25, 80, "z");
  terminal.Apply(renderer.Render(frame));
  ExpectShows(terminal, frame, "100x30");
  for (int c = 81; c <= 100; ++c) EXPECT_EQ(terminal.At(1, c).glyph, U' ') << "column " << c;
  for (int r = 26; r <= 30; ++r) EXPECT_EQ(terminal.At(r, 1).background, 49) << "row " << r;
}

TEST(SmallTerminalNotice, WrappedToTheWidth) {
  const std::string full =
      "Fenêtre trop petite : 70 x 20. Agrandissez-la à au moins 80 colonnes et 25 lignes.";
  std::vector<std::string> lines = SmallTerminalNotice(70, 20, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0] + " " + lines[1], full);
  EXPECT_EQ(lines[0], "Fenêtre trop petite : 70 x 20. Agrandissez-la à au moins 80 colonnes");

  std::vector<std::string> narrow = SmallTerminalNotice(12, 3, false);
  EXPECT_EQ(narrow, (std::vector<std::string>{"Fenetre trop", "petite : 12", "x 3."}));
  std::vector<std::string> tiny = SmallTerminalNotice(5, 30, true);
  EXPECT_EQ(tiny[0], "Fenêt");  // a word wider than the terminal is cut
  EXPECT_EQ(tiny[1], "re");
  EXPECT_TRUE(SmallTerminalNotice(0, 0, true).empty());
}

TEST(Renderer, SmallTerminalShowsTheNoticeThenTheScreenAgain) {
  Renderer renderer(true);
  Frame frame = BlankFrame();
  Put(frame, 2, 14, "MENU", {9, 0, false});
  renderer.Render(frame);

  renderer.Resize(70, 20);
  FakeTerminal small(70, 20);
  std::string notice = renderer.Render(frame);
  small.Apply(notice);
  EXPECT_FALSE(small.CursorVisible());
  std::u32string firstLine;
  for (int c = 1; c <= 7; ++c) firstLine += small.At(1, c).glyph;
  EXPECT_EQ(firstLine, U"Fenêtre");
  EXPECT_EQ(renderer.Render(frame), "");  // shown once for this size

  renderer.Resize(80, 25);
  FakeTerminal large(80, 25);
  std::string repaint = renderer.Render(frame);
  EXPECT_EQ(repaint.rfind("\x1b[0;37;40m\x1b[?7l\x1b[?25l\x1b[H\x1b[2J", 0), 0u);
  large.Apply(repaint);
  ExpectShows(large, frame, "after growing");
}

TEST(Renderer, FinalFrameLeavesTheTerminalAsTheModelSays) {
  // A quit: blank cells clear the terminal in its own colours, cursor at 1,1.
  Renderer quit(true);
  Frame frame = BlankFrame();
  Put(frame, 3, 3, "menu");
  quit.Render(frame);
  Frame blank = BlankFrame();
  EXPECT_EQ(quit.RenderFinal(blank), "\x1b[0m\x1b[H\x1b[2J");

  // A break: what was printed stays, the cursor goes where the model has it.
  Renderer broken(true);
  broken.Render(frame);
  Put(frame, 4, 1, "x");
  frame.cursorRow = 5;
  frame.cursorColumn = 2;
  EXPECT_EQ(broken.RenderFinal(frame), "\x1b[4;1Hx\x1b[5;2H");

  // A break just after a screen was cleared and the cursor placed for its
  // first print: the screen stays blank, and the prompt starts at its top
  // left rather than where that print would have gone.
  Renderer clearedThenBroken(true);
  clearedThenBroken.Render(frame);
  blank.cursorRow = 1;
  blank.cursorColumn = 25;
  EXPECT_EQ(clearedThenBroken.RenderFinal(blank, true), "\x1b[0m\x1b[H\x1b[2J");

  // On a terminal too small, the cells are drawn clipped over the notice.
  Renderer small(true);
  small.Resize(40, 10);
  small.Render(frame);
  FakeTerminal terminal(40, 10);
  terminal.Apply(small.RenderFinal(frame));
  EXPECT_EQ(terminal.At(3, 3).glyph, U'm');
  EXPECT_EQ(terminal.At(1, 1).glyph, U' ');
  EXPECT_EQ(terminal.CursorRow(), 5);
}

// After a break in a window taller than the screen, the shell's next line is
// the one just below the screen, not the window's last.
TEST(Renderer, AfterABreakInATallWindowThePromptGoesJustBelowTheScreen) {
  Renderer renderer(true);
  renderer.Resize(80, 40);
  FakeTerminal terminal(80, 40);
  Frame frame = BlankFrame();
  Put(frame, 3, 3, "menu");
  frame.cursorRow = 12;
  frame.cursorColumn = 40;
  terminal.Apply(renderer.Render(frame));
  const std::string final = renderer.RenderFinal(frame, true);
  const std::string newLine = "\r\n";
  ASSERT_GE(final.size(), newLine.size());
  ASSERT_EQ(final.substr(final.size() - newLine.size()), newLine);
  terminal.Apply(final.substr(0, final.size() - newLine.size()));
  EXPECT_EQ(terminal.CursorRow(), 25);  // the line end then takes it to row 26
  EXPECT_EQ(terminal.CursorColumn(), 1);
}

}  // namespace
}  // namespace kaldorex::terminal
