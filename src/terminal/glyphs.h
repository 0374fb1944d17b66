// What a cell shows on the terminal: its code page 437 glyph in UTF-8, or an
// ASCII stand-in when the terminal is not UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kaldorex::terminal {

// Never a control byte.
std::string CellGlyph(std::uint8_t character, bool utf8);
char AsciiStandIn(std::uint8_t character);

// CellGlyph of every code, worked out once.
using GlyphTable = std::array<std::string, 256>;
const GlyphTable& Glyphs(bool utf8);

}  // namespace kaldorex::terminal
