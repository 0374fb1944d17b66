/*
 * Plays the whole program against a headless device and reports a broken rule as text in the
 * result. The device pulls keys from a callback: first the caller's, then, once those run out,
 * keys worked out from the current frame until the main menu is reached. An observer checks the
 * frame before each key, so a bad one stops the run before more input arrives. Exceptions end a
 * run, and their handlers fill in the result. The storm repeats such runs on one random generator
 * until its key budget is spent or a run fails.
 */
#include "reliability/checked_run.h"

#include <array>
#include <deque>
#include <string_view>

#include "app/run_memory.h"
#include "app/screens.h"
#include "console/cp437.h"
#include "console/status_line.h"
#include "console/text_screen.h"
#include "reliability/invariants.h"
#include "reliability/way_out.h"
#include "support/headless_platform.h"

namespace kaldorex::reliability {
namespace {

using console::Key;
using console::NamedKey;
using console::Screen;

// Arrows, F1, Delete, Home, End, Page Down.
const std::array<NamedKey, 9> kNamedKeys = {NamedKey::kUp,   NamedKey::kDown, NamedKey::kRight,
                                            NamedKey::kLeft, NamedKey::kF1,   NamedKey::kDelete,
                                            NamedKey::kHome, NamedKey::kEnd,  NamedKey::kPageDown};

// Characters besides digits: signs, the radix forms' letters, punctuation,
// controls, accented letters (code page 437), a code 0 character.
constexpr std::string_view kOthers =
    "..--++,,&&HhBbOoQqDd aAbcfgjklmoprstuvwxyzCFGJKLMPRSTUVWXYZ/:;!?'\"()*=#<>_\t"
    "\x01\x02\x03\x07\x0c\x1f\x7f\x82\x85\x8a\xe6\xfd\xff\xb3\xc9\xcd";

// Thrown by the observer, up through the program's own calls, to RunChecked. It has no base class,
// so a handler for std::exception on the way would not swallow it.
struct Violation {
  std::string what;
};

}  // namespace

Key RandomKey(std::mt19937_64& random) {
  const auto roll = static_cast<std::uint8_t>(random() & 0xFF);
  return KeyForByte(roll);
}

// The width of each range sets the odds: of 256 bytes, 110 give digits (11 for each digit; 37
// gives '7'), 40 Enter, 22 a space, 8 backspace and 4 Escape.
Key KeyForByte(std::uint8_t b) {
  if (b < 110) return Key::Character(static_cast<char>('0' + b % 10));
  if (b < 150) return Key::Character('\r');
  if (b < 172) return Key::Character(' ');
  if (b < 180) return Key::Character('\b');
  if (b < 184) return Key::Character('\x1b');
  // 184 gives Up and 192 Page Down; a change in the array's size must move this bound and the 193
  // below with it.
  if (b < 193) return Key::Named(kNamedKeys[b - 184]);
  return Key::Character(kOthers[(b - 193) % kOthers.size()]);
}

CheckedRun RunChecked(const std::function<std::optional<Key>()>& keys, const RunHooks& hooks,
                      std::size_t wayOutLimit, std::size_t callLimit) {
  CheckedRun run;
  console::ScreenId current{Screen::kMainMenu};
  bool wayBack = false;
  WayOut wayOut;
  // The screen is built on the device, yet the device's key callback reads the screen. This
  // pointer closes the circle and is set before the program can ask for a key.
  console::TextScreen* model = nullptr;

  testing::HeadlessPlatform platform(
      [&]() -> std::optional<Key> {
        const console::Frame& frame = model->CurrentFrame();
        if (!wayBack) {
          if (std::optional<Key> key = keys()) {
            ++run.keys;
            return key;
          }
          wayBack = true;
        }
        // `current` changes only when a screen function returns, so it names the screen still
        // running. Arrival is tested before the limit, so reaching the menu on the last allowed
        // key still passes.
        if (current.screen == Screen::kMainMenu && !frame.cursorVisible) {
          run.backAtMainMenu = true;
          return std::nullopt;
        }
        if (run.wayOutKeys >= wayOutLimit) {
          run.failure = "no way back to the main menu from the " + ScreenName(current.screen) +
                        " screen in " + std::to_string(wayOutLimit) + " keys";
          return std::nullopt;
        }
        std::optional<Key> key = wayOut.NextKey(frame, current.screen);
        if (!key) {
          std::string message;
          for (const auto& cell : frame.cells[console::kStatusRow - 1]) {
            message.push_back(static_cast<char>(cell.character));
          }
          run.failure = "a field of the " + ScreenName(current.screen) +
                        " screen refuses every value tried; row 25: \"" +
                        console::Cp437ToUtf8(message) + "\"";
          return std::nullopt;
        }
        ++run.keys;
        ++run.wayOutKeys;
        return key;
      },
      callLimit);
  console::TextScreen screen(platform);
  model = &screen;
  // A memory of the run alone, recalled as the program's is.
  app::RunMemory memory(screen, nullptr);
  platform.SetObserver([&] {
    if (std::string broken = CheckFrame(screen.CurrentFrame()); !broken.empty()) {
      throw Violation{broken};
    }
    if (hooks.onFrame) hooks.onFrame(screen.CurrentFrame());
    // Asked once before each key until the way back begins; a break after that would end the
    // program before the menu is reached.
    if (!wayBack && hooks.breakNow && hooks.breakNow()) platform.Break();
  });

  // ScriptExhausted needs no action: the key callback gave nullopt, either at the main menu or
  // after storing its failure.
  try {
    while (current.screen != Screen::kQuit) {
      if (hooks.onScreen) hooks.onScreen(current);
      current = app::RunScreen(screen, current, memory.Design());
    }
    screen.ClearScreen();
    screen.EndProgram();
  } catch (const testing::ProgramExit& exit) {
    run.quit = true;
    if (exit.status != 0) run.failure = "exit status " + std::to_string(exit.status);
  } catch (const testing::ScriptExhausted&) {
  } catch (const testing::BusyPolling& hang) {
    run.failure = std::string(hang.what()) + " on the " + ScreenName(current.screen) + " screen";
  } catch (const Violation& violation) {
    run.failure = violation.what + " (on the " + ScreenName(current.screen) + " screen)";
  }
  run.mostCallsPerKey = platform.MostCallsPerKey();
  return run;
}

// Keys and breaks draw from the same generator, so one more or one fewer draw anywhere changes all
// that follows for a seed. At 1 in 20000 per key, a 400-key run meets a break about once in 50
// runs. `runKeys` must be at least 1, as only random keys use up the budget.
StormReport RunStorm(std::uint64_t seed, std::size_t keys, std::size_t runKeys) {
  StormReport report;
  std::mt19937_64 random(seed);
  std::deque<Key> recent;  // the last keys, to show with a failure
  while (report.randomKeys < keys && report.failure.empty()) {
    // With 1000 keys in runs of 400 the runs get 400, 400 and 200. A run that quits early leaves
    // its unused keys to later runs.
    std::size_t left = std::min(runKeys, keys - report.randomKeys);
    RunHooks hooks;
    hooks.onScreen = [&](console::ScreenId id) {
      ++report.screensRun[id.screen];
      if (id.screen == Screen::kFormularyTopic) ++report.topicsRun[id.topic];
    };
    // Now and then the break key, as a user may press it.
    hooks.breakNow = [&] { return random() % 20000 == 0; };
    CheckedRun run = RunChecked(
        [&]() -> std::optional<Key> {
          if (left == 0) return std::nullopt;
          --left;
          ++report.randomKeys;
          Key key = RandomKey(random);
          // Holds random keys only, not those of the way back, and carries over from one run to
          // the next.
          recent.push_back(key);
          if (recent.size() > 40) recent.pop_front();
          return key;
        },
        hooks);
    ++report.runs;
    report.quits += run.quit ? 1 : 0;
    report.wayOutKeys += run.wayOutKeys;
    report.mostCallsPerKey = std::max(report.mostCallsPerKey, run.mostCallsPerKey);
    if (!run.failure.empty()) {
      std::string shown;
      for (const Key& key : recent) {
        // Unsigned, so that codes from 128 up cannot turn negative and be taken for control
        // characters below.
        const auto c = static_cast<unsigned char>(key.character);
        if (!key.IsCharacter()) {
          shown.append("<scan ").append(std::to_string(static_cast<int>(key.name))).append(">");
        } else if (c == '\r') {
          shown += "<Enter>";
        } else if (c < 32 || c == 127) {
          shown.append("<").append(std::to_string(c)).append(">");
        } else {
          shown += console::Cp437ToUtf8(std::string(1, key.character));
        }
      }
      report.failure = run.failure + "; seed " + std::to_string(seed) + ", after random key " +
                       std::to_string(report.randomKeys) + "; last keys: " + shown;
    }
  }
  return report;
}

// Map order sorts the lines by screen and topic value; a screen that never ran has no line.
std::string DescribeScreens(const StormReport& report) {
  std::string out;
  for (const auto& [screen, count] : report.screensRun) {
    out += "  " + ScreenName(screen) + ": " + std::to_string(count) + "\n";
  }
  for (const auto& [topic, count] : report.topicsRun) {
    out += "  formulary topic " + std::to_string(topic) + ": " + std::to_string(count) + "\n";
  }
  return out;
}

}  // namespace kaldorex::reliability
