#include "app/first_frame.h"

#include <cstdlib>

namespace kaldorex::app {

void AfterFirstFrame::Present(const console::Frame& frame) {
  device_.Present(frame);
  shown_ = true;
  // At once, before the screen chooses how to wait: a notice the task shows
  // (a memory that cannot be kept) then lasts its time, not until a key.
  RunTaskOnceShown();
}

void AfterFirstFrame::CollectKeys(std::deque<console::Key>& keys, bool wait) {
  // A look before any frame finds nothing yet: keys typed ahead act once
  // the frame is shown and the task has run, never before it.
  if (task_ && !shown_ && !wait) return;
  shown_ = shown_ || wait;
  RunTaskOnceShown();
  device_.CollectKeys(keys, wait);
}

void AfterFirstFrame::CollectKeysUntil(std::deque<console::Key>& keys, double deadline) {
  // A wait until a deadline only comes once a frame (with its notice) shows.
  shown_ = true;
  RunTaskOnceShown();
  device_.CollectKeysUntil(keys, deadline);
}

void AfterFirstFrame::Sleep(double seconds) {
  RunTaskOnceShown();
  device_.Sleep(seconds);
}

void AfterFirstFrame::Exit(const console::Frame& frame, int status) {
  device_.Exit(frame, status);
  std::abort();  // a device's Exit never returns
}

void AfterFirstFrame::RunTaskOnceShown() {
  if (!shown_ || !task_) return;
  // Moved out first: the task may show a frame and look for keys itself.
  std::function<void()> task = std::move(task_);
  task_ = nullptr;
  task();
}

}  // namespace kaldorex::app
