// Seeded random key walks over the whole program, every frame folded into one
// digest per walk, against the digests the program gave when they were
// written. A change inside the program that must not show (a refactoring)
// keeps every line of the file; one that should show rewrites it:
//   KALDOREX_UPDATE_WALKS=1 build/tests/reliability_tests --gtest_filter='FrameWalks.*'
// then review which walks changed and why before committing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/key.h"
#include "console/status_line.h"
#include "reliability/checked_run.h"
#include "support/headless_platform.h"

namespace kaldorex::reliability {
namespace {

constexpr int kSeeds = 12;
constexpr int kWalksPerSeed = 10;
constexpr std::size_t kKeysPerWalk = 400;

// Keys whose effect is meant to grow: Up recalls results carried between
// screens, Z draws impedance pages. The walks keep to the others.
bool KeptOut(const console::Key& key) {
  return key == testing::kUp || key.Is('Z') || key.Is('z');
}

console::Key WalkKey(std::mt19937_64& random) {
  for (;;) {
    console::Key key = RandomKey(random);
    if (!KeptOut(key)) return key;
  }
}

struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  void Add(std::uint64_t byte) {
    value ^= byte;
    value *= 1099511628211ull;
  }
};

// The curve pages' key row, which lists the keys of the pages and so grows
// with them.
bool IsCurveKeyRow(const console::Frame& frame, int row) {
  std::string text;
  for (int column = 0; column < 10; ++column) {
    text.push_back(static_cast<char>(frame.cells[row - 1][column].character));
  }
  return text == "1-6 courbe" || text == "1-3 courbe";
}

void AddFrame(Digest& digest, const console::Frame& frame) {
  for (int row = 1; row <= console::kRows; ++row) {
    const bool keyRow = row == 24 && IsCurveKeyRow(frame, row);
    for (int column = 1; column <= console::kColumns; ++column) {
      // Whether an entry's recall hint shows depends on what earlier screens
      // gave; its cells are left out while an entry waits.
      const bool hint = row == console::kStatusRow && frame.cursorVisible &&
                        column >= console::kRecallHint.column;
      if (keyRow || hint) continue;
      const console::ScreenCell& cell = frame.cells[row - 1][column - 1];
      digest.Add(cell.character);
      digest.Add(cell.color.foreground | cell.color.background << 4 | (cell.color.blink ? 128 : 0));
    }
  }
  digest.Add(static_cast<std::uint64_t>(frame.cursorRow) << 8 | frame.cursorColumn);
  digest.Add(frame.cursorVisible ? 1 : 0);
  digest.Add(static_cast<std::uint64_t>(frame.border));
}

// Walks that start deep in the program, with valid values typed, then go on
// with keys the screens there take: the curve pages' letters and digits, and
// numbers for their entries.
struct DirectedStart {
  std::string_view keys;  // UTF-8, "\r" for Enter
  std::string_view alphabet;
};

constexpr std::string_view kCurveKeys = "RDVMPrdvmp123456   0123456789..\r\r\r\r";
constexpr std::string_view kEntryKeys = "0123456789.\r\r\r4123 ";
constexpr std::array kStarts{
    // The driver's tables, then their curves.
    DirectedStart{"1HP\r21\r40\r0.4\r50\r4", kCurveKeys},
    // With a chosen volume.
    DirectedStart{"1HP\r21\r40\r0.4\r50\r140\r4", kCurveKeys},
    // With the large-signal values given.
    DirectedStart{"1HP\r21\r40\r0.4\r50\r140\r4d6\r0.45\r5\r100\r", kCurveKeys},
    // The measurement, then its driver in the box tables.
    DirectedStart{"5HP\r6\r40\r30\r53\r50\r30\r17\r", kEntryKeys},
    // The 2-way filters, the vents, the cut sizes, the compensation.
    DirectedStart{"41", kEntryKeys},
    DirectedStart{"3", kEntryKeys},
    DirectedStart{"2", kEntryKeys},
    DirectedStart{"44", kEntryKeys},
};

console::Key KeyOf(std::string_view keys, std::size_t i) {
  return console::Key::Character(keys[i]);
}

std::string Walk(std::uint64_t seed, int walk,
                 const std::function<std::optional<console::Key>()>& keys) {
  Digest digest;
  std::size_t frames = 0;
  RunHooks hooks;
  hooks.onFrame = [&](const console::Frame& frame) {
    AddFrame(digest, frame);
    ++frames;
  };
  const CheckedRun run = RunChecked(keys, hooks);
  EXPECT_EQ(run.failure, "") << "seed " << seed << ", walk " << walk;
  std::ostringstream line;
  line << seed << ' ' << walk << ' ' << frames << ' ' << std::hex << digest.value;
  return line.str();
}

// Each walk draws from a generator of its own, so that a walk which takes
// fewer keys (a screen that changed) leaves every other walk as it was.
std::mt19937_64 WalkRandom(int seed, int walk) {
  return std::mt19937_64(static_cast<std::uint64_t>(seed) * 7919 +
                         static_cast<std::uint64_t>(walk));
}

std::vector<std::string> WalkDigests() {
  std::vector<std::string> lines;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    for (int walk = 0; walk < kWalksPerSeed; ++walk) {
      std::mt19937_64 random = WalkRandom(seed, walk);
      std::size_t left = kKeysPerWalk;
      lines.push_back(Walk(seed, walk, [&]() -> std::optional<console::Key> {
        if (left == 0) return std::nullopt;
        --left;
        return WalkKey(random);
      }));
    }
    for (std::size_t start = 0; start < kStarts.size(); ++start) {
      const DirectedStart& from = kStarts[start];
      const int walk = 100 + static_cast<int>(start);
      std::mt19937_64 random = WalkRandom(seed, walk);
      std::size_t typed = 0;
      lines.push_back(Walk(seed, walk, [&]() -> std::optional<console::Key> {
        const std::size_t i = typed++;
        if (i < from.keys.size()) return KeyOf(from.keys, i);
        if (i >= from.keys.size() + kKeysPerWalk) return std::nullopt;
        return KeyOf(from.alphabet, random() % from.alphabet.size());
      }));
    }
  }
  return lines;
}

TEST(FrameWalks, EveryFrameAsBefore) {
  const std::vector<std::string> now = WalkDigests();
  const std::string file = KALDOREX_WALK_FRAMES;
  if (const char* update = std::getenv("KALDOREX_UPDATE_WALKS"); update && *update == '1') {
    std::ofstream out(file);
    out << "# seed walk frames digest\n";
    for (const std::string& line : now) out << line << '\n';
    GTEST_SKIP() << "wrote " << file;
  }
  std::ifstream in(file);
  ASSERT_TRUE(in) << "no " << file;
  std::vector<std::string> before;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') before.push_back(line);
  }
  ASSERT_EQ(before.size(), now.size());
  int changed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != before[i]) {
      ++changed;
      ADD_FAILURE() << "walk changed: was \"" << before[i] << "\", now \"" << now[i] << "\"";
    }
  }
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace kaldorex::reliability
