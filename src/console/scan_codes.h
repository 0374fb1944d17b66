// Scan codes of the PC keyboard: the second byte of a key text for a key
// without a character (console/key_texts.h builds them).
#pragma once

namespace kaldorex::console::scan {

inline constexpr int kCtrlAt = 3;  // Ctrl+@, as the PC reports Ctrl+2
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;  // F1-F10 are 59-68
inline constexpr int kF2 = 60;  // saves the screen as text
inline constexpr int kF3 = 61;  // recalls at a prompt, as Up does
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kCenter = 76;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;

}  // namespace kaldorex::console::scan
