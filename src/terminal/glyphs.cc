#include "terminal/glyphs.h"

#include <array>
#include <string_view>

#include "console/cp437.h"

namespace kaldorex::terminal {
namespace {

// Codes 128-255 without Unicode: box lines as + - | =, letters bare.
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "E??ooouuyOU?????"
    "aiounN??????????"
    "???|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++?????"
    "??????u?????????"
    "?????????????2? ";
static_assert(kAsciiHigh.size() == 128);

struct GlyphTable {
  std::array<std::string, 256> text;
  explicit GlyphTable(bool utf8) {
    for (int code = 0; code < 256; ++code)
      text[code] = CellGlyph(static_cast<std::uint8_t>(code), utf8);
  }
};

}  // namespace

char AsciiStandIn(std::uint8_t character) {
  if (character == 0) return ' ';
  if (character >= 32 && character < 127) return static_cast<char>(character);
  if (character >= 128) return kAsciiHigh[character - 128];
  return '?';  // the glyphs of codes 1-31 and 127
}

std::string CellGlyph(std::uint8_t character, bool utf8) {
  if (!utf8) return std::string(1, AsciiStandIn(character));
  std::string out;
  console::AppendUtf8(out, console::Cp437ToUnicode(character));
  return out;
}

const std::string& Glyph(std::uint8_t character, bool utf8) {
  static const GlyphTable utf8Glyphs(true), asciiGlyphs(false);
  return (utf8 ? utf8Glyphs : asciiGlyphs).text[character];
}

}  // namespace kaldorex::terminal
