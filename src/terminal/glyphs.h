// What a cell shows on the terminal: its code page 437 glyph in UTF-8, or an
// ASCII stand-in when the terminal is not UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace kaldorex::terminal {

// Never a control byte.
std::string CellGlyph(std::uint8_t character, bool utf8);
char AsciiStandIn(std::uint8_t character);

// CellGlyph, worked out once for every code.
const std::string& Glyph(std::uint8_t character, bool utf8);

}  // namespace kaldorex::terminal
