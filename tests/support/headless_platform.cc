/*
 * Plays the device for a program under test: keys and breaks come from a script, then from a key
 * source if there is one, and time is a number that pauses move forward. Nothing ever blocks. A
 * run that can't go on ends by an exception instead: ScriptExhausted when no key is left,
 * BusyPolling when the program spins, ProgramExit when it exits.
 */
#include "support/headless_platform.h"

#include <algorithm>

#include "console/cp437.h"

namespace kaldorex::testing {
namespace {

// Far more empty polls than any screen makes before it waits.
constexpr int kMaxEmptyPolls = 100000;

}  // namespace

HeadlessPlatform& HeadlessPlatform::Type(std::string_view utf8) {
  for (char c : console::ToCp437(utf8)) script_.push_back({false, console::Key::Character(c)});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::TypeLine(std::string_view utf8) {
  Type(utf8);
  return Key(kEnter);
}

HeadlessPlatform& HeadlessPlatform::Key(const console::Key& key) {
  script_.push_back({false, key});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Break() {
  script_.push_back({true, {}});
  return *this;
}

// A limit of 0 means none; with 5000, the 5001st call since the last key throws. The maximum is
// updated first and outlasts the reset in KeyTaken.
void HeadlessPlatform::CountCall() {
  mostCalls_ = std::max(mostCalls_, ++callsSinceKey_);
  if (callLimit_ != 0 && callsSinceKey_ > callLimit_) {
    throw BusyPolling("more than " + std::to_string(callLimit_) +
                      " calls into the device without taking a key (after key " +
                      std::to_string(delivered_) + ")");
  }
}

void HeadlessPlatform::KeyTaken() {
  ++delivered_;
  callsSinceKey_ = 0;
  emptyPolls_ = 0;
  pausesSinceKey_ = 0;
}

void HeadlessPlatform::Present(const Frame& frame) {
  CountCall();
  lastPresented_ = frame;
  ++presentCount_;
}

// Without a source, one poll hands over the whole script. With one, each poll gives a single key,
// and the source is asked only once the script is empty. Breaks set the flag and are not counted
// as keys.
bool HeadlessPlatform::Deliver(std::deque<console::Key>& keys) {
  bool any = false;
  while (!script_.empty()) {
    Event event = std::move(script_.front());
    script_.pop_front();
    if (event.isBreak) {
      break_ = true;
      continue;
    }
    keys.push_back(std::move(event.key));
    KeyTaken();
    any = true;
    if (Fed()) return true;  // one key per poll
  }
  if (any || !Fed()) return any;
  std::optional<console::Key> key = source_();
  if (!key) throw ScriptExhausted();
  keys.push_back(std::move(*key));
  KeyTaken();
  return true;
}

void HeadlessPlatform::CollectKeysUntil(std::deque<console::Key>& keys, double deadline) {
  CountCall();
  // Runs before the next key is taken, so the observer sees what the previous key left behind.
  if (observer_) observer_();
  if (Deliver(keys)) return;
  // No key came, so the wait is over at once; max keeps a deadline already past from turning the
  // clock back.
  clock_ = std::max(clock_, deadline);
  ++pausesSinceKey_;
}

void HeadlessPlatform::CollectKeys(std::deque<console::Key>& keys, bool wait) {
  CountCall();
  if (observer_) observer_();
  if (Deliver(keys)) return;
  if (wait) throw ScriptExhausted();
  if (++emptyPolls_ > kMaxEmptyPolls) {
    // Polling with pauses is waiting, however clumsy; polling without is a spin.
    if (pausesSinceKey_ > 0) throw ScriptExhausted();
    throw BusyPolling();
  }
}

void HeadlessPlatform::Sleep(double seconds) {
  CountCall();
  clock_ += seconds;
  ++pausesSinceKey_;
  shownAtSleep_ = lastPresented_;
}

console::ScreenSave HeadlessPlatform::SaveScreenText(std::string_view text) {
  CountCall();
  ++saveCount_;
  lastSavedText_ = text;
  return saveOutcome;
}

bool HeadlessPlatform::BreakRequested() {
  CountCall();
  // A break scripted before any further key counts as soon as it is reached.
  while (!script_.empty() && script_.front().isBreak) {
    script_.pop_front();
    break_ = true;
  }
  // The flag is not cleared here, so once reached, a break keeps being reported. A key ahead of it
  // in the script holds it back until that key is delivered.
  return break_;
}

void HeadlessPlatform::Exit(const Frame& frame, int status) {
  lastPresented_ = frame;
  ++presentCount_;
  throw ProgramExit{status};
}

// True when the body ran out of keys, false when it returned by itself; other kinds of exception
// pass through to the caller.
bool HeadlessConsole::RunUntilIdle(const std::function<void()>& body) {
  try {
    body();
  } catch (const ScriptExhausted&) {
    return true;
  }
  return false;
}

std::string HeadlessConsole::Trimmed(int row) const {
  std::string text = Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace kaldorex::testing
