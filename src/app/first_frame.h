// The first frame before the rest of the start: a device that runs a task
// once its first frame is shown, before any key is handed on.
#pragma once

#include <functional>
#include <utility>

#include "console/platform.h"

namespace kaldorex::app {

class AfterFirstFrame : public console::Platform {
 public:
  // `device` does the work; `task` runs after its first Present, before any
  // key is handed on (keys typed ahead wait in the device until then).
  AfterFirstFrame(console::Platform& device, std::function<void()> task)
      : device_(device), task_(std::move(task)) {}

  void Present(const console::Frame& frame) override;
  void CollectKeys(std::deque<console::Key>& keys, bool wait) override;
  void CollectKeysUntil(std::deque<console::Key>& keys, double deadline) override;
  void Sleep(double seconds) override;
  double Now() override { return device_.Now(); }
  bool BreakRequested() override { return device_.BreakRequested(); }
  [[noreturn]] void Exit(const console::Frame& frame, int status) override;
  console::ScreenSave SaveScreenText(std::string_view text) override {
    return device_.SaveScreenText(text);
  }

 private:
  void RunTaskOnceShown();

  console::Platform& device_;
  std::function<void()> task_;
  bool shown_ = false;
};

}  // namespace kaldorex::app
