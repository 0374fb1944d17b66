// The one interface between the text-screen model and a real or simulated device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/colors.h"
#include "console/key.h"

namespace kaldorex::console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct ColorAttribute {
  std::uint8_t foreground = kLightGrey;  // 0-15
  std::uint8_t background = kBlack;      // 0-7
  bool blink = false;
  friend bool operator==(const ColorAttribute&, const ColorAttribute&) = default;
};

struct ScreenCell {
  std::uint8_t character = ' ';  // a code page 437 byte
  ColorAttribute color;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Rows and columns are 0-based here; the model's API is 1-based.
using CellGrid = std::array<std::array<ScreenCell, kColumns>, kRows>;

// What the device should show: the cells, the cursor and the border.
struct Frame {
  CellGrid cells;
  int cursorRow = 1;  // 1-based
  int cursorColumn = 1;
  bool cursorVisible = false;
  int border = 0;
};

// Keys kept waiting at most; beyond, typed keys are dropped, as a full
// keyboard buffer drops them.
inline constexpr std::size_t kMaxTypeAhead = 4096;

// Pasted characters kept; the rest of a longer paste is dropped.
inline constexpr std::size_t kMaxPasteCharacters = 4096;

// What became of the screen's text handed to SaveScreenText: the name it
// was kept under, or why it was not kept.
struct ScreenSave {
  bool saved = false;
  std::string name;    // the file's name, when saved
  std::string reason;  // UTF-8, when not saved
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Makes the device show `frame`. Called before every wait and pause, so a
  // device may batch everything into one write here.
  virtual void Present(const Frame& frame) = 0;

  // Appends the keys that have arrived, in order. With `wait` set and nothing
  // arrived, blocks until at least one key does.
  virtual void CollectKeys(std::deque<Key>& keys, bool wait) = 0;

  // As CollectKeys waiting, but no later than `deadline` on Now's clock:
  // with no key by then, it returns having appended none.
  virtual void CollectKeysUntil(std::deque<Key>& keys, double deadline) = 0;

  // Sleeps on a monotonic clock; keys typed meanwhile are kept for CollectKeys.
  virtual void Sleep(double seconds) = 0;

  // Seconds on the device's monotonic clock, from any origin.
  virtual double Now() = 0;

  // True once the break key (Ctrl+C) has been pressed; the flag stays set.
  virtual bool BreakRequested() = 0;

  // Ends the process with `status` after showing `frame` and handing the
  // device back. A test device may throw instead; it must not return.
  [[noreturn]] virtual void Exit(const Frame& frame, int status) = 0;

  // Keeps `text`, the screen as UTF-8 lines, as a new file (F2). A device
  // with nowhere to put one says so.
  virtual ScreenSave SaveScreenText(std::string_view text) {
    static_cast<void>(text);
    return {false, {}, "aucun fichier sur ce terminal"};
  }
};

}  // namespace kaldorex::console
