#include "web/browser_platform.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#include "console/cp437.h"

namespace kaldorex::web {
namespace {

// The page's side of the device is `Module.device` (web/page.js).
EM_JS(void, PaintCells,
      (const std::uint32_t* changes, int count, int cursorRow, int cursorColumn, int cursorVisible,
       int border),
      {
        Module.device.paint(HEAPU32.subarray(changes >> 2, (changes >> 2) + count * 2), cursorRow,
                            cursorColumn, cursorVisible != 0, border);
      });

EM_ASYNC_JS(void, AwaitKey, (), { await Module.device.nextKey(); });

EM_JS(void, ShowEnded, (int status), { Module.device.ended(status); });

// The program has ended; the page starts a new one on its own.
EM_ASYNC_JS(void, AwaitForever, (), { await new Promise(function(){}); });

std::uint32_t Attribute(const console::ColorAttribute& color) {
  return color.foreground | color.background << 4 | (color.blink ? 1u : 0u) << 7;
}

}  // namespace

std::vector<std::uint32_t> CellChanges(const console::CellGrid& shown,
                                       const console::CellGrid& next) {
  std::vector<std::uint32_t> changes;
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const console::ScreenCell& cell = next[row][column];
      if (cell == shown[row][column]) continue;
      changes.push_back(static_cast<std::uint32_t>(row * console::kColumns + column) |
                        Attribute(cell.color) << 16);
      changes.push_back(console::Cp437ToUnicode(cell.character));
    }
  }
  return changes;
}

void BrowserPlatform::Present(const console::Frame& frame) {
  const std::vector<std::uint32_t> changes = CellChanges(shown_, frame.cells);
  shown_ = frame.cells;
  PaintCells(changes.data(), static_cast<int>(changes.size() / 2), frame.cursorRow,
             frame.cursorColumn, frame.cursorVisible, frame.border);
}

void BrowserPlatform::CollectKeys(std::deque<console::KeyText>& keys, bool wait) {
  while (wait && queued_.empty()) AwaitKey();
  while (!queued_.empty()) {
    keys.push_back(std::move(queued_.front()));
    queued_.pop_front();
  }
}

void BrowserPlatform::Sleep(double seconds) {
  if (seconds > 0) emscripten_sleep(static_cast<unsigned>(std::lround(seconds * 1000)));
}

bool BrowserPlatform::BreakRequested() {
  return break_;
}

void BrowserPlatform::Exit(const console::Frame& frame, int status) {
  Present(frame);
  ShowEnded(status);
  AwaitForever();
  std::abort();
}

}  // namespace kaldorex::web
