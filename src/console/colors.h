// The 16 colours of the PC text palette, by name. A foreground may add
// kBlink; a background takes the first eight. A screen file brings them
// all in with `using namespace console::colors;`.
#pragma once

namespace kaldorex::console {
inline namespace colors {

enum Color : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// Added to a foreground colour, makes it blink.
inline constexpr int kBlink = 16;

}  // namespace colors
}  // namespace kaldorex::console
