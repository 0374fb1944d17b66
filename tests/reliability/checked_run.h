// The whole program on a device that hands it one key at a time, with the
// screen rules checked before every key and, once the keys run out, the way
// back to the main menu taken by documented keys. Shared by the key storm
// and the whole-program fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "console/platform.h"
#include "console/screen_id.h"

namespace kaldorex::reliability {

// A key typed by the program's user: mostly digits, Enter and the space bar,
// some editing keys, keys without a character and other characters. Never
// the letters of "nan" and "inf", "e", "E" or "%", which the screen rules
// look for in output.
console::Key RandomKey(std::mt19937_64& random);
// The same alphabet indexed by a byte, for fuzz input.
console::Key KeyForByte(std::uint8_t byte);

struct CheckedRun {
  std::string failure;  // empty when every rule held
  bool quit = false;    // the program ended (by its keys or the break key)
  bool backAtMainMenu = false;
  std::size_t keys = 0;  // keys handed over, the way back included
  std::size_t wayOutKeys = 0;
  std::size_t mostCallsPerKey = 0;
};

struct RunHooks {
  // Each screen function as the screen-state loop runs it.
  std::function<void(console::ScreenId)> onScreen;
  // Ctrl+C before the next key when it gives true.
  std::function<bool()> breakNow;
  // The frame as it stands before each key is handed over.
  std::function<void(const console::Frame&)> onFrame;
};

// Runs the program from the main menu on `keys` (nullopt: no more keys).
// `wayOutLimit` bounds the keys the way back may take; `callLimit` the calls
// into the device for one key.
CheckedRun RunChecked(const std::function<std::optional<console::Key>()>& keys,
                      const RunHooks& hooks = {}, std::size_t wayOutLimit = 20000,
                      std::size_t callLimit = 200000);

struct StormReport {
  std::size_t randomKeys = 0;
  std::size_t wayOutKeys = 0;
  std::size_t runs = 0;
  std::size_t quits = 0;
  std::size_t mostCallsPerKey = 0;
  std::map<console::Screen, std::size_t> screensRun;
  std::map<int, std::size_t> topicsRun;
  std::string failure;  // the first broken rule, with the random seed and the keys before it
};

// `keys` random keys from `seed`, in runs of `runKeys` keys, each followed by
// the way back to the main menu. Stops at the first broken rule.
StormReport RunStorm(std::uint64_t seed, std::size_t keys, std::size_t runKeys = 400);

// The screens reached and how often, one per line, for logs.
std::string DescribeScreens(const StormReport& report);

}  // namespace kaldorex::reliability
