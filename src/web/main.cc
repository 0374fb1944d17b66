// The program in a web page: the same screens, on the browser device. The
// page calls the exported functions from its event handlers.
#include <emscripten.h>

#include "app/run_memory.h"
#include "app/screens.h"
#include "web/browser_keys.h"
#include "web/browser_platform.h"
#include "web/browser_store.h"

namespace {

kaldorex::web::BrowserPlatform device;

}  // namespace

// 1 when the key is the program's (the page then keeps it from the browser).
extern "C" EMSCRIPTEN_KEEPALIVE int kaldorex_key(const char* key, const char* code, int modifiers) {
  auto text = kaldorex::web::KeyFromBrowser({key, code, modifiers});
  if (!text) return 0;
  device.Receive(std::move(*text));
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void kaldorex_paste(const char* text) {
  if (auto key = kaldorex::web::PasteKey(text)) device.Receive(std::move(*key));
}

extern "C" EMSCRIPTEN_KEEPALIVE void kaldorex_break() {
  device.RequestBreak();
}

int main() {
  kaldorex::console::TextScreen screen(device);
  kaldorex::web::BrowserStore store;
  kaldorex::app::RunMemory memory(screen, &store);
  kaldorex::app::RunScreens(screen, memory.Design());
}
