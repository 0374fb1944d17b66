// A key as the devices decode it, once: a code page 437 character, a key
// with a name and no character, or a paste with its text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace kaldorex::console {

// The keys without a character. Their values are the PC's scan codes, which
// is how the keyboard tables of the devices and the fuzzers list them.
enum class NamedKey : std::uint8_t {
  kCtrlAt = 3,  // Ctrl+@, as the PC reports Ctrl+2
  kShiftTab = 15,
  kAltQ = 16,
  kAltW,
  kAltE,
  kAltR,
  kAltT,
  kAltY,
  kAltU,
  kAltI,
  kAltO,
  kAltP,
  kAltA = 30,
  kAltS,
  kAltD,
  kAltF,
  kAltG,
  kAltH,
  kAltJ,
  kAltK,
  kAltL,
  kAltZ = 44,
  kAltX,
  kAltC,
  kAltV,
  kAltB,
  kAltN,
  kAltM,
  kF1 = 59,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kHome = 71,
  kUp,
  kPageUp,
  kLeft = 75,
  kCenter,
  kRight,
  kEnd = 79,
  kDown,
  kPageDown,
  kInsert,
  kDelete,
  kAlt1 = 120,
  kAlt2,
  kAlt3,
  kAlt4,
  kAlt5,
  kAlt6,
  kAlt7,
  kAlt8,
  kAlt9,
  kAlt0,
  kAltMinus,
  kAltEqual,
  kF11 = 133,
  kF12,
};

// F1 to F10 by number.
constexpr NamedKey FunctionKey(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + number - 1);
}

struct Key {
  enum class Kind : std::uint8_t { kCharacter, kNamed, kPaste };

  Kind kind = Kind::kCharacter;
  char character = 0;  // kCharacter: a code page 437 byte, never 0
  NamedKey name{};     // kNamed
  std::string text;    // kPaste: code page 437, never empty, line ends and controls kept

  static Key Character(char cp437) { return {Kind::kCharacter, cp437, {}, {}}; }
  static Key Named(NamedKey name) { return {Kind::kNamed, 0, name, {}}; }
  static Key Paste(std::string cp437) { return {Kind::kPaste, 0, {}, std::move(cp437)}; }

  bool Is(char c) const { return kind == Kind::kCharacter && character == c; }
  bool Is(NamedKey n) const { return kind == Kind::kNamed && name == n; }
  bool IsCharacter() const { return kind == Kind::kCharacter; }
  bool IsPaste() const { return kind == Kind::kPaste; }

  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace kaldorex::console
