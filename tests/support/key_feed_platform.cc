#include "support/key_feed_platform.h"

namespace kaldorex::testing {

void KeyFeedPlatform::Count() {
  if (++callsSinceKey_ > mostCalls_) mostCalls_ = callsSinceKey_;
  if (callsSinceKey_ > callLimit_) {
    throw KeyHang("more than " + std::to_string(callLimit_) +
                  " calls into the device without taking a key (after key " +
                  std::to_string(delivered_) + ")");
  }
}

void KeyFeedPlatform::Present(const console::Frame& frame) {
  Count();
  lastPresented_ = frame;
}

void KeyFeedPlatform::CollectKeys(std::deque<console::KeyText>& keys, bool) {
  Count();
  // One key per call, so each is handled before the next arrives. A program
  // that polls without waiting gets its key at once, like a full type-ahead.
  if (observer_) observer_();
  std::optional<console::KeyText> key = source_();
  if (!key) throw KeysExhausted{};
  if (breakNext_) {
    breakNext_ = false;
    break_ = true;
  }
  keys.push_back(std::move(*key));
  ++delivered_;
  callsSinceKey_ = 0;
}

void KeyFeedPlatform::Sleep(double seconds) {
  Count();
  clock_ += seconds;
}

bool KeyFeedPlatform::BreakRequested() {
  Count();
  return break_;
}

void KeyFeedPlatform::Exit(const console::Frame& frame, int status) {
  lastPresented_ = frame;
  throw FeedExit{status};
}

}  // namespace kaldorex::testing
