// The Platform of a web page: frames go to the page's grid of cells, keys
// come from its event handlers, waits are awaited promises (ASYNCIFY), so
// the page runs no script while the program waits.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "console/platform.h"

namespace kaldorex::web {

// The cells that differ from `shown` to `next`, two words each: the cell's
// index (row * 80 + column, 0-based) plus its colours shifted by 16
// (foreground, background << 4, blink << 7), then its glyph as a Unicode
// code point.
std::vector<std::uint32_t> CellChanges(const console::CellGrid& shown,
                                       const console::CellGrid& next);

class BrowserPlatform : public console::Platform {
 public:
  void Present(const console::Frame& frame) override;
  void CollectKeys(std::deque<console::Key>& keys, bool wait) override;
  void CollectKeysUntil(std::deque<console::Key>& keys, double deadline) override;
  double Now() override;
  void Sleep(double seconds) override;
  bool BreakRequested() override;
  [[noreturn]] void Exit(const console::Frame& frame, int status) override;
  // Downloads the text as a file; the browser picks the folder.
  console::ScreenSave SaveScreenText(std::string_view text) override;

  // From the page's event handlers, which run while the program waits.
  void Receive(console::Key key) { queued_.push_back(std::move(key)); }
  void RequestBreak() { break_ = true; }

 private:
  console::CellGrid shown_{};  // what the page shows: blanks until the first frame
  std::deque<console::Key> queued_;
  bool break_ = false;
};

}  // namespace kaldorex::web
