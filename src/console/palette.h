// The 16 colours of the PC text palette as the PC shows them, for a display
// that can draw any colour (brown stays brown, not dark yellow).
#pragma once

#include <array>
#include <cstdint>

namespace kaldorex::console {

struct Rgb {
  std::uint8_t red, green, blue;
};

// Indexed by colour number (console/colors.h).
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0xAA, 0x00},  // green
    {0x00, 0xAA, 0xAA},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    {0xAA, 0xAA, 0xAA},  // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x55, 0x55, 0xFF},  // light blue
    {0x55, 0xFF, 0x55},  // light green
    {0x55, 0xFF, 0xFF},  // light cyan
    {0xFF, 0x55, 0x55},  // light red
    {0xFF, 0x55, 0xFF},  // light magenta
    {0xFF, 0xFF, 0x55},  // yellow
    {0xFF, 0xFF, 0xFF},  // white
}};

}  // namespace kaldorex::console
