#include "web/browser_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "console/cp437.h"
#include "console/screen_text.h"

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

// A download through a blob and a link, which a strict content security
// policy allows (no data: address, no inline script). The address is let go
// once the browser has surely read it.
// clang-format off
EM_JS(void, DownloadText, (const char* name, int nameLength, const char* text, int textLength), {
  const blob = new Blob([HEAPU8.slice(text, text + textLength)], {type: 'text/plain;charset=utf-8'});
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = new TextDecoder().decode(HEAPU8.subarray(name, name + nameLength));
  link.hidden = true;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});
// clang-format on

// The program has ended; the page starts a new one on its own.
EM_ASYNC_JS(void, AwaitForever, (), { await new Promise(function(){}); });

std::uint32_t Attribute(const console::ColorAttribute& color) {
  // Foreground 14 on background 1, blinking, gives 14 + 16 + 128 = 158. A foreground above 15
  // would spill into the background's bits.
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
      // Row 2, column 5 is index 165; with colour byte 158 the word is 158 * 65536 + 165 =
      // 10354853.
      changes.push_back(static_cast<std::uint32_t>(row * console::kColumns + column) |
                        Attribute(cell.color) << 16);
      changes.push_back(console::Cp437ToUnicode(cell.character));
    }
  }
  return changes;
}

void BrowserPlatform::Present(const console::Frame& frame) {
  const std::vector<std::uint32_t> changes = CellChanges(shown_, frame.cells);
  // Only after the comparison, or no cell would ever differ.
  shown_ = frame.cells;
  // The count is in cells, two words each. An unchanged frame still makes the call with a count of
  // 0, so that the cursor and border follow.
  PaintCells(changes.data(), static_cast<int>(changes.size() / 2), frame.cursorRow,
             frame.cursorColumn, frame.cursorVisible, frame.border);
}

void BrowserPlatform::CollectKeys(std::deque<console::Key>& keys, bool wait) {
  while (wait && queued_.empty()) AwaitKey();
  while (!queued_.empty()) {
    keys.push_back(std::move(queued_.front()));
    queued_.pop_front();
  }
}

// Keys arrive while the page has the event loop: a short sleep at a time,
// only while a notice shows.
void BrowserPlatform::CollectKeysUntil(std::deque<console::Key>& keys, double deadline) {
  constexpr double kStep = 0.02;
  for (double left; queued_.empty() && (left = deadline - Now()) > 0;) Sleep(std::min(left, kStep));
  CollectKeys(keys, false);
}

double BrowserPlatform::Now() {
  return emscripten_get_now() / 1000;
}

void BrowserPlatform::Sleep(double seconds) {
  // Rounded to the nearest millisecond: 0.0004 s becomes a sleep of 0, which still lets the page's
  // handlers run, while zero or less returns without yielding.
  if (seconds > 0) emscripten_sleep(static_cast<unsigned>(std::lround(seconds * 1000)));
}

bool BrowserPlatform::BreakRequested() {
  return break_;
}

console::ScreenSave BrowserPlatform::SaveScreenText(std::string_view text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = console::ScreenFileName(local);
  // Lengths are passed because a string_view need not end with a zero byte.
  DownloadText(name.data(), static_cast<int>(name.size()), text.data(),
               static_cast<int>(text.size()));
  return {true, name, {}};
}

void BrowserPlatform::Exit(const console::Frame& frame, int status) {
  Present(frame);
  ShowEnded(status);
  AwaitForever();
  // Not reached, since the awaited promise never settles; it keeps the function from returning, as
  // [[noreturn]] demands.
  std::abort();
}

}  // namespace kaldorex::web
