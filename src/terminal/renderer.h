// What to write to the terminal so that it shows a frame: ECMA-48/xterm
// sequences, diffed against what it already shows. No I/O.
#pragma once

#include <string>

#include "console/platform.h"

namespace kaldorex::terminal {

struct RenderOptions {
  bool utf8 = true;  // glyphs in UTF-8, or ASCII stand-ins
  // The terminal is asked to mark pastes, with every full redraw, so that
  // the request travels in the same write as the frame.
  bool bracketedPaste = false;
  // Colours by their exact PC values (SGR 38;2 and 48;2), for a terminal
  // that announces 24-bit colour.
  bool trueColor = false;
};

class Renderer {
 public:
  explicit Renderer(const RenderOptions& options) : options_(options) {}
  explicit Renderer(bool utf8, bool bracketedPaste = false)
      : Renderer(RenderOptions{utf8, bracketedPaste}) {}

  // The terminal's size; a change means everything is drawn again.
  void Resize(int columns, int rows);
  // Forgets what the terminal shows: the next output clears and redraws.
  void Invalidate() { valid_ = false; }
  bool TooSmall() const { return columns_ < console::kColumns || rows_ < console::kRows; }

  // The bytes that bring the terminal from what it shows to `frame`, or to
  // the size notice while the terminal is too small: the difference, or a
  // clear and redraw when that is shorter.
  std::string Render(const console::Frame& frame);
  // The last picture before handing the terminal back: a blank frame clears
  // the terminal in its own colours; any other is drawn, clipped if need be.
  // The cursor ends where the frame has it or, with `lineBelow`, where a
  // shell prompt starts afresh: at column 1 of the line below the screen
  // (the terminal scrolls if it has no such line), or at home when the
  // frame is blank.
  std::string RenderFinal(const console::Frame& frame, bool lineBelow = false);

 private:
  // What the terminal shows, as far as the renderer knows.
  struct Shown {
    console::CellGrid cells{};
    bool attributeKnown = false;
    console::ColorAttribute attribute;
    int cursorRow = 0;  // 1-based; 0 when not known
    int cursorColumn = 0;
    bool cursorShown = true;  // what the terminal does before we hide it
  };

  std::string RenderNotice();
  // Clears the terminal (blank in light grey on black) and sets our modes.
  void Clear(Shown& shown, std::string& out) const;
  void DrawCells(const console::Frame& frame, Shown& shown, std::string& out) const;
  void MoveTo(Shown& shown, int row, int column, std::string& out) const;
  void SetAttribute(Shown& shown, const console::ColorAttribute& color, std::string& out) const;
  void PlaceCursor(const console::Frame& frame, Shown& shown, std::string& out) const;

  RenderOptions options_;
  int columns_ = console::kColumns;
  int rows_ = console::kRows;
  bool valid_ = false;        // shown_ is what the terminal shows
  bool noticeShown_ = false;  // the size notice is on screen (for this size)
  Shown shown_;
};

}  // namespace kaldorex::terminal
