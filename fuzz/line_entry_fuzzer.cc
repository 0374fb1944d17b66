// ReadLine and ReadNumberInRange under any keys. The first bytes choose the
// routine, the place of the prompt and the field; the rest are keys. When the
// keys run out a valid value is typed, so the field must then end with a
// value that passes its tests. The screen rules hold before every key.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/colors.h"
#include "console/fields.h"
#include "console/key.h"
#include "console/text_screen.h"
#include "reliability/invariants.h"
#include "support/headless_platform.h"

namespace {

using kaldorex::console::Key;
using kaldorex::console::NamedKey;
namespace console = kaldorex::console;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "line entry: %s\n", what.c_str());
  std::abort();
}

Key KeyOf(std::uint8_t b) {
  // Mostly the byte itself; some bytes stand for Enter, Esc, Backspace and
  // keys without a character.
  switch (b) {
    case 0xF0:
      return Key::Character('\r');
    case 0xF1:
      return Key::Character('\x1b');
    case 0xF2:
      return Key::Character('\b');
    case 0xF3:
      return Key::Named(NamedKey::kLeft);
    case 0xF4:
      return Key::Named(NamedKey::kRight);
    case 0xF5:
      return Key::Named(NamedKey::kF1);
    default:
      return Key::Character(static_cast<char>(b));
  }
}

std::array<console::NumericField, 4> Fields() {
  using console::AtLeast;
  using console::AtMost;
  std::array<console::NumericField, 4> fields;
  fields[0].blankColumn = 30, fields[0].blanks = 20;
  fields[0].row = 10, fields[0].promptColumn = 1;
  fields[0].prompt = "Fréq. résonance (Hz)  Fr=";
  fields[0].tests = {AtLeast(10), AtMost(1000)};
  fields[0].message = " 10 Hz < Fr < 1000 Hz ";

  fields[1].blankColumn = 40, fields[1].blanks = 40;
  fields[1].blankOutTime = console::BlankOutTime::kAfterEntry;
  fields[1].row = 24, fields[1].promptColumn = 40;
  fields[1].prompt = "";
  fields[1].tests = {console::Above(0.1), console::Below(32)};
  fields[1].message = "0,1 < Rcc < 32";
  fields[1].echoColumn = 65, fields[1].echoMask = "##.# Ohms";

  fields[2].entryColor = console::kLightBlue;
  fields[2].extras = [](console::TextScreen& screen) {
    screen.MoveCursor(16, 49);
    screen.PrintText("V(L)");
  };
  fields[2].row = 17, fields[2].promptColumn = 60;
  fields[2].tests = {AtLeast(1), AtMost(1000)};
  fields[2].message = " 1 L < V < 1000 L ";

  fields[3].row = 1, fields[3].promptColumn = 70;  // the prompt wraps
  fields[3].prompt = "Atténuation (dB) ";
  fields[3].tests = {
      console::Above(-20), console::Below(0),
      console::BoundTest{console::Relation::kAtLeast, 0, [](float v) { return 10 * v > -200.0; }}};
  fields[3].message = " -20dB < A < 0 dB ";
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > 2000) return 0;
  const int mode = data[0] % 5;
  const int row = 1 + data[1] % 25;
  const int column = 1 + data[2] % 80;
  std::size_t next = 3;
  // What a valid entry looks like once the keys are used up.
  const std::array<const char*, 4> valid = {"20", "5", "50", "-6"};
  std::string tail = mode == 4 ? "\r" : std::string("\x1b") + valid[mode] + "\r";
  std::size_t tailNext = 0;
  kaldorex::testing::HeadlessPlatform platform(
      [&]() -> std::optional<Key> {
        if (next < size) return KeyOf(data[next++]);
        if (tailNext < tail.size()) return Key::Character(tail[tailNext++]);
        return std::nullopt;
      },
      20000);
  console::TextScreen screen(platform);
  platform.SetObserver([&] {
    // Typed text may spell anything; only the grid and colours are checked.
    if (std::string broken = kaldorex::reliability::CheckGrid(screen.CurrentFrame());
        !broken.empty()) {
      Fail(broken);
    }
  });
  try {
    if (mode == 4) {
      screen.MoveCursor(row, column);
      const std::string line = screen.ReadLine("Marque et référence du HP ");
      if (line.size() > 255) Fail("a line longer than 255 characters");
      if (screen.CurrentFrame().cursorVisible) Fail("the cursor still shown after the entry");
      return 0;
    }
    const console::NumericField field = Fields()[static_cast<std::size_t>(mode)];
    const float value = console::ReadNumberInRange(screen, field);
    for (const console::BoundTest& test : field.tests) {
      if (!test.Passes(value)) Fail("a value accepted that fails its tests");
    }
    if (!std::isfinite(value)) Fail("a non-finite value accepted");
    if (screen.Cell(25, 10).color.background != console::kBlack)
      Fail("the range message left after a value");
  } catch (const kaldorex::testing::ScriptExhausted&) {
    Fail("the field did not take the valid value typed last");
  }
  return 0;
}
