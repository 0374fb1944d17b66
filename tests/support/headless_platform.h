// An in-memory device for tests and fuzz targets: scripted keys, or keys fed
// one at a time from a source with a look at the screen before each; a
// virtual clock; the frames the screen model presented. No test framework
// inside, so the fuzz targets link it too.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/platform.h"
#include "console/text_screen.h"

namespace kaldorex::testing {

using console::Frame;
using console::NamedKey;

// Thrown when the program waits for a key the script (or the key source)
// does not have.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waits") {}
};

// Thrown when the program keeps the device busy without ever taking a key:
// polling over and over without waiting or pausing, or more calls into the
// device than a fed run allows for one key. Such a loop would burn a CPU (or
// never end) on a real terminal.
struct BusyPolling : std::logic_error {
  BusyPolling() : std::logic_error("the program polls for keys in a busy loop") {}
  explicit BusyPolling(const std::string& what) : std::logic_error(what) {}
};

// Thrown by Exit: the program ended with `status`.
struct ProgramExit {
  int status = 0;
};

inline const console::Key kEnter = console::Key::Character('\r');
inline const console::Key kEsc = console::Key::Character('\x1b');
inline const console::Key kBackspace = console::Key::Character('\b');
inline const console::Key kTab = console::Key::Character('\t');
inline const console::Key kLeft = console::Key::Named(NamedKey::kLeft);
inline const console::Key kRight = console::Key::Named(NamedKey::kRight);
inline const console::Key kUp = console::Key::Named(NamedKey::kUp);
inline const console::Key kDown = console::Key::Named(NamedKey::kDown);
inline const console::Key kF1 = console::Key::Named(NamedKey::kF1);
inline const console::Key kF2 = console::Key::Named(NamedKey::kF2);
inline const console::Key kF3 = console::Key::Named(NamedKey::kF3);
inline const console::Key kDelete = console::Key::Named(NamedKey::kDelete);

// A key as a test writes it: a one-character literal ("1", "\r") or a Key.
struct TypedKey {
  template <std::size_t N>
  TypedKey(const char (&character)[N])  // NOLINT: implicit, so that tests read as typed
      : key(console::Key::Character(character[0])) {
    static_assert(N == 2, "one character");
  }
  TypedKey(console::Key k) : key(std::move(k)) {}       // NOLINT
  operator const console::Key&() const { return key; }  // NOLINT
  friend bool operator==(const TypedKey&, const TypedKey&) = default;
  console::Key key;
};

// A paste of `cp437`, as one key.
inline console::Key Paste(std::string cp437) {
  return console::Key::Paste(std::move(cp437));
}

class HeadlessPlatform : public console::Platform {
 public:
  // The next key, or nullopt when there is none left.
  using KeySource = std::function<std::optional<console::Key>()>;
  // Called each time the program asks for keys, before any is handed over
  // (the screen model is at rest).
  using Observer = std::function<void()>;

  // Keys come from the script alone, all of it at the first poll.
  HeadlessPlatform() = default;
  // Fed mode: after the script, keys come from `source`, one per poll, so
  // that each is handled before the next arrives; a program that polls
  // without waiting gets its key at once, like a full type-ahead. More than
  // `callLimit` calls into the device without taking a key throw BusyPolling.
  explicit HeadlessPlatform(KeySource source, std::size_t callLimit = 200000)
      : source_(std::move(source)), callLimit_(callLimit) {}

  // Each character of the UTF-8 text is one key (as its code page 437 byte).
  HeadlessPlatform& Type(std::string_view utf8);
  // The text followed by Enter.
  HeadlessPlatform& TypeLine(std::string_view utf8);
  HeadlessPlatform& Key(const console::Key& key);
  // Ctrl+C pressed once the keys scripted so far have been delivered (fed
  // mode, from the observer: before the next key).
  HeadlessPlatform& Break();
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  void Present(const Frame& frame) override;
  void CollectKeys(std::deque<console::Key>& keys, bool wait) override;
  // With no key left to give, the clock runs on to `deadline`.
  void CollectKeysUntil(std::deque<console::Key>& keys, double deadline) override;
  void Sleep(double seconds) override;
  double Now() override { return clock_; }
  bool BreakRequested() override;
  [[noreturn]] void Exit(const Frame& frame, int status) override;
  // Keeps the text (no file) and answers with `saveOutcome`.
  console::ScreenSave SaveScreenText(std::string_view text) override;

  console::ScreenSave saveOutcome{true, "kaldorex-20260101-120000.txt", {}};
  int SaveCount() const { return saveCount_; }
  const std::string& LastSavedText() const { return lastSavedText_; }
  // What the device showed when it was last asked to sleep.
  const Frame& ShownAtLastSleep() const { return shownAtSleep_; }

  double Clock() const { return clock_; }
  int PresentCount() const { return presentCount_; }
  const Frame& LastPresented() const { return lastPresented_; }
  bool ScriptEmpty() const { return script_.empty(); }
  std::size_t KeysDelivered() const { return delivered_; }
  // The most calls into the device seen between two keys.
  std::size_t MostCallsPerKey() const { return mostCalls_; }

 private:
  struct Event {
    bool isBreak = false;
    console::Key key;
  };
  bool Fed() const { return static_cast<bool>(source_); }
  void CountCall();
  // Hands over what the script or the source has; false when nothing came.
  bool Deliver(std::deque<console::Key>& keys);
  void KeyTaken();

  std::deque<Event> script_;
  KeySource source_;
  Observer observer_;
  std::size_t callLimit_ = 0;  // 0: no limit
  std::size_t callsSinceKey_ = 0;
  std::size_t mostCalls_ = 0;
  bool break_ = false;
  double clock_ = 0;
  int presentCount_ = 0;
  std::size_t delivered_ = 0;
  // Empty polls and pauses since the last key, to stop a loop that would
  // otherwise wait forever for a key the script lacks.
  int emptyPolls_ = 0;
  int pausesSinceKey_ = 0;
  Frame lastPresented_;
  Frame shownAtSleep_;
  int saveCount_ = 0;
  std::string lastSavedText_;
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
