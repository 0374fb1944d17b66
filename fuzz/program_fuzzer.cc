// The whole program under any key sequence: each input byte is one key of the
// storm's alphabet (0xFF: the break key). The screen rules hold before every
// key, each key is handled in bounded work, and from wherever the keys leave
// the program the documented keys lead back to the main menu.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "reliability/checked_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kaldorex::console::Key;
  if (size > 20000) return 0;
  std::size_t next = 0;
  bool breakNext = false;
  kaldorex::reliability::RunHooks hooks;
  hooks.breakNow = [&] {
    const bool now = breakNext;
    breakNext = false;
    return now;
  };
  const kaldorex::reliability::CheckedRun run = kaldorex::reliability::RunChecked(
      [&]() -> std::optional<Key> {
        while (next < size && data[next] == 0xFF) {
          breakNext = true;
          ++next;
        }
        if (next >= size) return std::nullopt;
        return kaldorex::reliability::KeyForByte(data[next++]);
      },
      hooks);
  if (!run.failure.empty()) {
    std::fprintf(stderr, "program: %s (after %zu keys)\n", run.failure.c_str(), run.keys);
    std::abort();
  }
  if (!run.quit && !run.backAtMainMenu) {
    std::fprintf(stderr, "program: neither ended nor back at the main menu\n");
    std::abort();
  }
  return 0;
}
