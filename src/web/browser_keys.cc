#include "web/browser_keys.h"

#include <array>
#include <utility>

#include "console/cp437.h"
#include "console/key.h"

namespace kaldorex::web {
namespace {

using console::Key;
using console::NamedKey;

// Keys without a character, by their DOM name. F5
// (reload), F11 (full screen) and F12 (developer tools) stay the browser's.
constexpr std::array<std::pair<std::string_view, NamedKey>, 20> kNamedKeys = {{
    {"ArrowUp", NamedKey::kUp},     {"ArrowDown", NamedKey::kDown},
    {"ArrowLeft", NamedKey::kLeft}, {"ArrowRight", NamedKey::kRight},
    {"Home", NamedKey::kHome},      {"End", NamedKey::kEnd},
    {"PageUp", NamedKey::kPageUp},  {"PageDown", NamedKey::kPageDown},
    {"Insert", NamedKey::kInsert},  {"Delete", NamedKey::kDelete},
    {"Clear", NamedKey::kCenter},   {"F1", NamedKey::kF1},
    {"F2", NamedKey::kF2},          {"F3", NamedKey::kF3},
    {"F4", NamedKey::kF4},          {"F6", NamedKey::kF6},
    {"F7", NamedKey::kF7},          {"F8", NamedKey::kF8},
    {"F9", NamedKey::kF9},          {"F10", NamedKey::kF10},
}};

// Ctrl+letters that browsers keep for themselves (new tab, reload, find,
// address bar, print, select all, paste...); the others type codes 1-26.
constexpr std::string_view kBrowserCtrlLetters = "adefghjklnopqrstuvw";

// Alt+letter keys, a to z.
constexpr std::array<NamedKey, 26> kAltLetters = {
    NamedKey::kAltA, NamedKey::kAltB, NamedKey::kAltC, NamedKey::kAltD, NamedKey::kAltE,
    NamedKey::kAltF, NamedKey::kAltG, NamedKey::kAltH, NamedKey::kAltI, NamedKey::kAltJ,
    NamedKey::kAltK, NamedKey::kAltL, NamedKey::kAltM, NamedKey::kAltN, NamedKey::kAltO,
    NamedKey::kAltP, NamedKey::kAltQ, NamedKey::kAltR, NamedKey::kAltS, NamedKey::kAltT,
    NamedKey::kAltU, NamedKey::kAltV, NamedKey::kAltW, NamedKey::kAltX, NamedKey::kAltY,
    NamedKey::kAltZ};
// Alt+1 to Alt+9.
constexpr std::array<NamedKey, 9> kAltDigits = {NamedKey::kAlt1, NamedKey::kAlt2, NamedKey::kAlt3,
                                                NamedKey::kAlt4, NamedKey::kAlt5, NamedKey::kAlt6,
                                                NamedKey::kAlt7, NamedKey::kAlt8, NamedKey::kAlt9};

// The unshifted character of a physical key ("KeyQ" -> 'q'), or 0.
char BaseCharacter(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return code[5];
  if (code == "Minus") return '-';
  if (code == "Equal") return '=';
  return 0;
}

std::optional<NamedKey> AltKey(char c) {
  if (c >= 'a' && c <= 'z') return kAltLetters[c - 'a'];
  if (c >= '1' && c <= '9') return kAltDigits[c - '1'];
  if (c == '0') return NamedKey::kAlt0;
  if (c == '-') return NamedKey::kAltMinus;
  if (c == '=') return NamedKey::kAltEqual;
  return std::nullopt;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<Key> KeyWithoutCharacter(std::string_view key, int modifiers) {
  const bool ctrlOrAlt = modifiers & (kCtrl | kAlt);
  if (key == "Enter") return ctrlOrAlt ? std::nullopt : std::optional<Key>(Key::Character('\r'));
  if (key == "Backspace")
    return ctrlOrAlt ? std::nullopt : std::optional<Key>(Key::Character('\b'));
  if (key == "Escape") return Key::Character('\x1b');
  if (key == "Tab") {
    // Ctrl+Tab and Alt+Tab switch tabs and windows.
    if (ctrlOrAlt) return std::nullopt;
    return modifiers & kShift ? Key::Named(NamedKey::kShiftTab) : Key::Character('\t');
  }
  // Modified arrows and pages are history and tab moves in a browser, and
  // Shift+Insert pastes there as in a terminal window.
  if (ctrlOrAlt || (key == "Insert" && (modifiers & kShift))) return std::nullopt;
  for (const auto& [domName, name] : kNamedKeys) {
    if (key == domName) return Key::Named(name);
  }
  return std::nullopt;
}

std::optional<Key> CtrlKey(std::string_view key, std::string_view code) {
  char c = key.size() == 1 ? Lower(key[0]) : 0;
  if (c < 'a' || c > 'z') c = BaseCharacter(code);  // a non-Latin layout
  if (c >= 'a' && c <= 'z') {
    if (kBrowserCtrlLetters.find(c) != std::string_view::npos) return std::nullopt;
    if (c == 'm') return Key::Character('\r');  // carriage return, as a terminal reads it
    return Key::Character(static_cast<char>(c - 'a' + 1));
  }
  if (key == " " || code == "Space") return Key::Named(NamedKey::kCtrlAt);
  if (code == "BracketLeft") return Key::Character('\x1b');
  if (code == "Backslash") return Key::Character('\x1c');
  if (code == "BracketRight") return Key::Character('\x1d');
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromBrowser(const BrowserKey& event) {
  const int modifiers = event.modifiers;
  if (modifiers & kMeta) return std::nullopt;  // the system's and the browser's
  if (console::Utf8Length(event.key) != 1) return KeyWithoutCharacter(event.key, modifiers);
  const bool ctrl = modifiers & kCtrl;
  const bool alt = modifiers & kAlt;
  // AltGr, which Windows reports as Ctrl+Alt, types the layout's character.
  const bool altGraph = (modifiers & kAltGraph) || (ctrl && alt);
  if (!altGraph && ctrl) return CtrlKey(event.key, event.code);
  if (!altGraph && alt) {
    // Alt+key that gives the key's own character is an Alt combination; a
    // different character is typed with Option, as on a Mac.
    const char base = BaseCharacter(event.code);
    if (base && event.key.size() == 1 && Lower(event.key[0]) == base) {
      if (std::optional<NamedKey> name = AltKey(base)) return Key::Named(*name);
      return std::nullopt;
    }
  }
  const std::string cp437 = console::ToCp437(event.key);
  if (cp437.size() != 1 || static_cast<unsigned char>(cp437[0]) < 32) return std::nullopt;
  return Key::Character(cp437[0]);
}

std::optional<Key> PasteKey(std::string_view utf8) {
  std::string text = console::ToCp437(utf8);
  if (text.empty()) return std::nullopt;
  if (text.size() > console::kMaxPasteCharacters) text.resize(console::kMaxPasteCharacters);
  return Key::Paste(std::move(text));
}

}  // namespace kaldorex::web
