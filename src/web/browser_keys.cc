#include "web/browser_keys.h"

#include <array>
#include <utility>

#include "console/cp437.h"
#include "console/key_texts.h"
#include "console/scan_codes.h"

namespace kaldorex::web {
namespace {

using console::KeyText;
using console::ScanKey;
namespace scan = console::scan;

// Keys without a character, by their DOM name, and their PC scan codes. F5
// (reload), F11 (full screen) and F12 (developer tools) stay the browser's.
constexpr std::array<std::pair<std::string_view, int>, 20> kNamedKeys = {{
    {"ArrowUp", scan::kUp},     {"ArrowDown", scan::kDown},
    {"ArrowLeft", scan::kLeft}, {"ArrowRight", scan::kRight},
    {"Home", scan::kHome},      {"End", scan::kEnd},
    {"PageUp", scan::kPageUp},  {"PageDown", scan::kPageDown},
    {"Insert", scan::kInsert},  {"Delete", scan::kDelete},
    {"Clear", scan::kCenter},   {"F1", scan::kF1},
    {"F2", scan::kF2},          {"F3", scan::kF3},
    {"F4", scan::kF1 + 3},      {"F6", scan::kF1 + 5},
    {"F7", scan::kF1 + 6},      {"F8", scan::kF1 + 7},
    {"F9", scan::kF1 + 8},      {"F10", scan::kF1 + 9},
}};

// Ctrl+letters that browsers keep for themselves (new tab, reload, find,
// address bar, print, select all, paste...); the others type codes 1-26.
constexpr std::string_view kBrowserCtrlLetters = "adefghjklnopqrstuvw";

// Alt+letter and Alt+digit scan codes of the PC keyboard.
constexpr std::array<std::uint8_t, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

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

int AltScanCode(char c) {
  if (c >= 'a' && c <= 'z') return kAltLetters[c - 'a'];
  if (c >= '1' && c <= '9') return 120 + (c - '1');
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<KeyText> NamedKey(std::string_view key, int modifiers) {
  const bool ctrlOrAlt = modifiers & (kCtrl | kAlt);
  if (key == "Enter") return ctrlOrAlt ? std::nullopt : std::optional<KeyText>("\r");
  if (key == "Backspace") return ctrlOrAlt ? std::nullopt : std::optional<KeyText>("\b");
  if (key == "Escape") return KeyText("\x1b");
  if (key == "Tab") {
    // Ctrl+Tab and Alt+Tab switch tabs and windows.
    if (ctrlOrAlt) return std::nullopt;
    return modifiers & kShift ? ScanKey(scan::kShiftTab) : KeyText("\t");
  }
  // Modified arrows and pages are history and tab moves in a browser, and
  // Shift+Insert pastes there as in a terminal window.
  if (ctrlOrAlt || (key == "Insert" && (modifiers & kShift))) return std::nullopt;
  for (const auto& [name, scanCode] : kNamedKeys) {
    if (key == name) return ScanKey(scanCode);
  }
  return std::nullopt;
}

std::optional<KeyText> CtrlKey(std::string_view key, std::string_view code) {
  char c = key.size() == 1 ? Lower(key[0]) : 0;
  if (c < 'a' || c > 'z') c = BaseCharacter(code);  // a non-Latin layout
  if (c >= 'a' && c <= 'z') {
    if (kBrowserCtrlLetters.find(c) != std::string_view::npos) return std::nullopt;
    if (c == 'm') return KeyText("\r");  // carriage return, as a terminal reads it
    return KeyText(1, static_cast<char>(c - 'a' + 1));
  }
  if (key == " " || code == "Space") return console::CtrlAtKey();
  if (code == "BracketLeft") return KeyText("\x1b");
  if (code == "Backslash") return KeyText("\x1c");
  if (code == "BracketRight") return KeyText("\x1d");
  return std::nullopt;
}

}  // namespace

std::optional<KeyText> KeyFromBrowser(const BrowserKey& event) {
  const int modifiers = event.modifiers;
  if (modifiers & kMeta) return std::nullopt;  // the system's and the browser's
  if (console::Utf8Length(event.key) != 1) return NamedKey(event.key, modifiers);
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
      if (int scanCode = AltScanCode(base)) return ScanKey(scanCode);
      return std::nullopt;
    }
  }
  const std::string cp437 = console::ToCp437(event.key);
  if (cp437.size() != 1 || static_cast<unsigned char>(cp437[0]) < 32) return std::nullopt;
  return cp437;
}

std::optional<KeyText> PasteKey(std::string_view utf8) {
  std::string text = console::ToCp437(utf8);
  if (text.empty()) return std::nullopt;
  if (text.size() > console::kMaxPasteCharacters) text.resize(console::kMaxPasteCharacters);
  return console::PasteKey(text);
}

}  // namespace kaldorex::web
