// The key texts that are not a plain character, built and told apart in one
// place: a key without a character (code 0, then its scan code) and a paste.
#pragma once

#include <string_view>

#include "console/platform.h"
#include "console/scan_codes.h"

namespace kaldorex::console {

// A key without a character: code 0, then its PC scan code.
inline KeyText ScanKey(int scanCode) {
  return KeyText{'\0', static_cast<char>(scanCode)};
}

// Ctrl+@ (Ctrl+2, Ctrl+Space), which the PC reports as a scan code.
inline KeyText CtrlAtKey() {
  return ScanKey(scan::kCtrlAt);
}

// A paste as one key: code 0, kPasteMarker, then the pasted characters as
// code page 437.
inline KeyText PasteKey(std::string_view cp437) {
  KeyText key{'\0', kPasteMarker};
  key += cp437;
  return key;
}

inline bool IsScanKey(std::string_view key, int scanCode) {
  return key == ScanKey(scanCode);
}

// A paste of at least one character.
inline bool IsPaste(std::string_view key) {
  return key.size() > 2 && key[0] == '\0' && key[1] == kPasteMarker;
}

// The pasted characters of a paste key.
inline std::string_view PastedText(std::string_view key) {
  return key.substr(2);
}

}  // namespace kaldorex::console
