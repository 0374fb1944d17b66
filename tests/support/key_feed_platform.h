// A device that hands the program one key at a time from a key source, with
// a look at the screen before each key and a count of the calls the program
// makes into the device while it handles a key. No test framework inside, so
// fuzz targets use it too.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/platform.h"

namespace kaldorex::testing {

// Thrown when the key source has no key left while the program wants one.
struct KeysExhausted {};

// Thrown when the program makes more calls into the device than `callLimit`
// without taking another key: a loop that would never end on a terminal.
struct KeyHang : std::runtime_error {
  explicit KeyHang(const std::string& what) : std::runtime_error(what) {}
};

// Thrown when the program ends (Exit); the status it ended with.
struct FeedExit {
  int status = 0;
};

class KeyFeedPlatform : public console::Platform {
 public:
  // The next key, or nullopt when there is none left.
  using KeySource = std::function<std::optional<console::KeyText>()>;
  // Called each time the program is about to be handed a key, after it has
  // handled the previous one (the screen model is at rest).
  using Observer = std::function<void()>;

  explicit KeyFeedPlatform(KeySource source, std::size_t callLimit = 200000)
      : source_(std::move(source)), callLimit_(callLimit) {}

  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  // Ctrl+C: the break flag is raised before the next key is handed over.
  void BreakBeforeNextKey() { breakNext_ = true; }

  void Present(const console::Frame& frame) override;
  void CollectKeys(std::deque<console::KeyText>& keys, bool wait) override;
  void Sleep(double seconds) override;
  bool BreakRequested() override;
  [[noreturn]] void Exit(const console::Frame& frame, int status) override;

  std::size_t KeysDelivered() const { return delivered_; }
  // The most calls seen between two keys.
  std::size_t MostCallsPerKey() const { return mostCalls_; }
  double Clock() const { return clock_; }
  const console::Frame& LastPresented() const { return lastPresented_; }

 private:
  void Count();

  KeySource source_;
  Observer observer_;
  std::size_t callLimit_;
  std::size_t callsSinceKey_ = 0;
  std::size_t mostCalls_ = 0;
  std::size_t delivered_ = 0;
  bool breakNext_ = false;
  bool break_ = false;
  double clock_ = 0;
  console::Frame lastPresented_;
};

}  // namespace kaldorex::testing
