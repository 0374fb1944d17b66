/*
 * Checks how a browser's key events and pasted text become the keys the program reads. A table
 * pairs each event, given as its key text, its physical code and its modifiers, with the key that
 * must come out, or with nothing where no key may result. One test runs the whole table through
 * KeyFromBrowser; the other gives UTF-8 text to PasteKey and checks the conversion to CP437, the
 * empty paste and the length limit. The tests share only constant data, so their order is free.
 */
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/key.h"
#include "support/headless_platform.h"

namespace kaldorex::web {
namespace {

using console::Key;
using Expected = std::optional<testing::TypedKey>;

// Casts the number to NamedKey with no range check, so a mistyped code in the table compiles and
// shows up only as a failed comparison.
Key ScanKey(int code) {
  return Key::Named(static_cast<console::NamedKey>(code));
}

struct KeyCase {
  // Used only in the failure message.
  const char* name;
  // UTF-8 text of the event: "é" is two bytes here, yet its expected key is the single byte 0x82.
  const char* key;
  // Tells keys apart where the text can't: Ctrl with "и" on KeyB must still give 0x02, as Ctrl+B
  // does.
  const char* code;
  // Flags joined with |, 0 for none; one AltGr case sets kAltGraph, kCtrl and kAlt together and
  // still expects the plain "{".
  int modifiers;
  // std::nullopt means the event must give no key at all, which differs from a key with empty
  // text.
  Expected expected;
};

// The keys the terminal gives for the same keys.
const KeyCase kKeyCases[] = {
    {"letter", "a", "KeyA", 0, "a"},
    {"shifted letter", "A", "KeyA", kShift, "A"},
    {"digit", "7", "Digit7", 0, "7"},
    {"space", " ", "Space", 0, " "},
    {"accented letter", "é", "Digit2", 0, "\x82"},
    {"micro sign", "µ", "Backslash", kShift, "\xE6"},
    {"no cp437 glyph", "€", "KeyE", kAltGraph, "?"},
    {"Enter", "Enter", "Enter", 0, "\r"},
    {"keypad Enter", "Enter", "NumpadEnter", 0, "\r"},
    {"Backspace", "Backspace", "Backspace", 0, "\b"},
    {"Tab", "Tab", "Tab", 0, "\t"},
    {"Shift+Tab", "Tab", "Tab", kShift, ScanKey(15)},
    {"Esc", "Escape", "Escape", 0, "\x1b"},
    {"Left", "ArrowLeft", "ArrowLeft", 0, ScanKey(75)},
    {"Right", "ArrowRight", "ArrowRight", 0, ScanKey(77)},
    {"Up", "ArrowUp", "ArrowUp", 0, ScanKey(72)},
    {"Down", "ArrowDown", "ArrowDown", 0, ScanKey(80)},
    {"Home", "Home", "Home", 0, ScanKey(71)},
    {"End", "End", "End", 0, ScanKey(79)},
    {"PgUp", "PageUp", "PageUp", 0, ScanKey(73)},
    {"PgDn", "PageDown", "PageDown", 0, ScanKey(81)},
    {"Ins", "Insert", "Insert", 0, ScanKey(82)},
    {"Del", "Delete", "Delete", 0, ScanKey(83)},
    {"keypad 5 without NumLock", "Clear", "Numpad5", 0, ScanKey(76)},
    {"F1", "F1", "F1", 0, ScanKey(59)},
    {"F2, the screen saved as text", "F2", "F2", 0, ScanKey(60)},
    {"F4", "F4", "F4", 0, ScanKey(62)},
    {"F6", "F6", "F6", 0, ScanKey(64)},
    {"F10", "F10", "F10", 0, ScanKey(68)},
    {"F5 reloads", "F5", "F5", 0, std::nullopt},
    {"F11 is full screen", "F11", "F11", 0, std::nullopt},
    {"F12 is the developer tools", "F12", "F12", 0, std::nullopt},
    {"Ctrl+B", "b", "KeyB", kCtrl, "\x02"},
    {"Ctrl+Z", "z", "KeyZ", kCtrl, "\x1a"},
    {"Ctrl+shifted letter", "B", "KeyB", kCtrl | kShift, "\x02"},
    {"Ctrl+H is the history", "h", "KeyH", kCtrl, std::nullopt},
    {"Ctrl+M ends a line", "m", "KeyM", kCtrl, "\r"},
    {"Ctrl+R reloads", "r", "KeyR", kCtrl, std::nullopt},
    {"Ctrl+T opens a tab", "t", "KeyT", kCtrl, std::nullopt},
    {"Ctrl+V pastes", "v", "KeyV", kCtrl, std::nullopt},
    {"Ctrl+letter of another script", "и", "KeyB", kCtrl, "\x02"},
    {"Ctrl+Space", " ", "Space", kCtrl, Key::Named(console::NamedKey::kCtrlAt)},
    {"Ctrl+[ is Esc", "[", "BracketLeft", kCtrl, "\x1b"},
    {"Alt+X", "x", "KeyX", kAlt, ScanKey(45)},
    {"Alt+Q", "q", "KeyQ", kAlt, ScanKey(16)},
    {"Alt+1", "1", "Digit1", kAlt, ScanKey(120)},
    {"Alt+0", "0", "Digit0", kAlt, ScanKey(129)},
    {"Alt+-", "-", "Minus", kAlt, ScanKey(130)},
    {"AltGr as Ctrl+Alt", "@", "Digit0", kCtrl | kAlt, "@"},
    {"AltGr", "{", "Digit4", kAltGraph | kCtrl | kAlt, "{"},
    {"Option character", "|", "KeyL", kAlt | kShift, "|"},
    {"Alt+Left is history", "ArrowLeft", "ArrowLeft", kAlt, std::nullopt},
    {"Ctrl+Tab switches tabs", "Tab", "Tab", kCtrl, std::nullopt},
    {"Ctrl+PgDn switches tabs", "PageDown", "PageDown", kCtrl, std::nullopt},
    {"Shift+Insert pastes", "Insert", "Insert", kShift, std::nullopt},
    {"Shift+F1 is F1", "F1", "F1", kShift, ScanKey(59)},
    {"Meta is the system's", "c", "KeyC", kMeta, std::nullopt},
    {"dead key", "Dead", "BracketLeft", 0, std::nullopt},
    {"modifier alone", "Shift", "ShiftLeft", kShift, std::nullopt},
    {"unidentified", "Unidentified", "", 0, std::nullopt},
};

TEST(BrowserKeys, GivesTheTerminalsKeyTexts) {
  for (const KeyCase& c : kKeyCases) {
    // Both sides are compared as optionals, so a missing key equals only std::nullopt. EXPECT
    // rather than ASSERT lets the remaining cases run after a mismatch.
    EXPECT_EQ(Expected(KeyFromBrowser({c.key, c.code, c.modifiers})), c.expected) << c.name;
  }
}

TEST(BrowserKeys, PasteIsOneKeyOfCp437Characters) {
  EXPECT_EQ(PasteKey("12.5"), Key::Paste("12.5"));
  EXPECT_EQ(PasteKey("é 2\r\n"), Key::Paste("\x82 2\r\n")) << "controls and line ends are kept";
  // An empty paste gives no key, not a paste key without text.
  EXPECT_EQ(PasteKey(""), std::nullopt);
  // One-byte digits make the byte count equal the character count, so size() can be held against
  // the limit.
  const std::string longText(console::kMaxPasteCharacters + 100, '5');
  auto key = PasteKey(longText);
  // Must stop the test here when there is no key, since the next line dereferences it.
  ASSERT_TRUE(key);
  // The 100 characters over the limit are dropped; the paste itself is not refused.
  EXPECT_EQ(key->text.size(), console::kMaxPasteCharacters);
}

}  // namespace
}  // namespace kaldorex::web
