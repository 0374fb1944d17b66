// Code page 437 <-> Unicode. Program texts are UTF-8 in the source and become
// code page 437 bytes once, at the screen model's door.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kaldorex::console {

// The Unicode glyph of a code page 437 byte. Codes 1-31 and 127 give their
// graphic glyphs (smileys, arrows, house); code 0 gives a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 byte of a Unicode character, or '?' when it has none.
std::uint8_t UnicodeToCp437(char32_t c);

// UTF-8 text to code page 437 bytes; malformed sequences and characters
// outside the code page become '?'.
std::string ToCp437(std::string_view utf8);

// Code page 437 bytes to UTF-8, each byte as its glyph.
std::string Cp437ToUtf8(std::string_view cp437);

// Appends the UTF-8 encoding of `c` to `out`.
void AppendUtf8(std::string& out, char32_t c);

// The characters of a UTF-8 text: its bytes that are not continuation bytes.
constexpr int Utf8Length(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace kaldorex::console
