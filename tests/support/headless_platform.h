// An in-memory device for screen tests: scripted keys, a virtual clock, and
// the frames the screen model presented.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"
#include "console/text_screen.h"

namespace kaldorex::testing {

using console::Frame;
using console::KeyText;

// Thrown when the program waits for a key the script does not have.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waits") {}
};

// Thrown when the program polls for keys over and over without waiting or
// pausing: such a loop would burn a CPU on a real terminal.
struct BusyPolling : std::logic_error {
  BusyPolling() : std::logic_error("the program polls for keys in a busy loop") {}
};

// Thrown by Exit: the program ended with `status`.
struct ProgramExit {
  int status = 0;
};

inline const KeyText kEnter = "\r";
inline const KeyText kEsc = "\x1b";
inline const KeyText kBackspace = "\b";
inline const KeyText kTab = "\t";
inline const KeyText kLeft = std::string("\0K", 2);
inline const KeyText kRight = std::string("\0M", 2);
inline const KeyText kUp = std::string("\0H", 2);
inline const KeyText kDown = std::string("\0P", 2);
inline const KeyText kF1 = std::string("\0;", 2);
inline const KeyText kDelete = std::string("\0S", 2);

class HeadlessPlatform : public console::Platform {
 public:
  // Each character of the UTF-8 text is one key (as its code page 437 byte).
  HeadlessPlatform& Type(std::string_view utf8);
  // The text followed by Enter.
  HeadlessPlatform& TypeLine(std::string_view utf8);
  HeadlessPlatform& Key(const KeyText& key);
  // Ctrl+C pressed once the keys scripted so far have been delivered.
  HeadlessPlatform& Break();

  void Present(const Frame& frame) override;
  void CollectKeys(std::deque<KeyText>& keys, bool wait) override;
  void Sleep(double seconds) override;
  bool BreakRequested() override;
  [[noreturn]] void Exit(const Frame& frame, int status) override;

  double Clock() const { return clock_; }
  int PresentCount() const { return presentCount_; }
  const Frame& LastPresented() const { return lastPresented_; }
  bool ScriptEmpty() const { return script_.empty(); }
  std::size_t KeysDelivered() const { return delivered_; }

 private:
  struct Event {
    bool isBreak = false;
    KeyText key;
  };
  std::deque<Event> script_;
  bool break_ = false;
  double clock_ = 0;
  int presentCount_ = 0;
  std::size_t delivered_ = 0;
  // Empty polls and pauses since the last key, to stop a loop that would
  // otherwise wait forever for a key the script lacks.
  int emptyPolls_ = 0;
  int pausesSinceKey_ = 0;
  Frame lastPresented_;
};

// A screen model on a headless device, the usual fixture of screen tests.
struct HeadlessConsole {
  HeadlessPlatform platform;
  console::TextScreen screen{platform};

  // Runs `body`; true when it stopped because the script ran out of keys.
  bool RunUntilIdle(const std::function<void()>& body);
  // Row text as UTF-8 (1-based columns, inclusive).
  std::string Row(int row, int from = 1, int to = console::kColumns) const {
    return screen.RowText(row, from, to);
  }
  // The row text with trailing blanks removed.
  std::string Trimmed(int row) const;
  // Text of `length` characters starting at (row, column).
  std::string At(int row, int column, int length) const {
    return screen.RowText(row, column, column + length - 1);
  }
};

}  // namespace kaldorex::testing
