#include "terminal/glyphs.h"

#include <array>
#include <string_view>

#include "console/cp437.h"

namespace kaldorex::terminal {
namespace {

// Codes 128-255 without Unicode: box lines as + - | =, letters bare, the
// plot's blocks and dots as " _ # : . so that a curve still reads, and the
// legend's ≥ as >.
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "E??ooouuyOU?????"
    "aiounN??????????"
    ":??|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_??\""
    "??????u?????????"
    "?\?>???????.??2? ";  // "\?" keeps "??>" from reading as a trigraph
// The plot's mark of a value above its top, and the recall hint's arrow.
constexpr std::uint8_t kUpTriangle = 0x1E;
constexpr std::uint8_t kUpArrow = 0x18;
static_assert(kAsciiHigh.size() == 128);

GlyphTable MakeGlyphTable(bool utf8) {
  GlyphTable table;
  for (int code = 0; code < 256; ++code)
    table[code] = CellGlyph(static_cast<std::uint8_t>(code), utf8);
  return table;
}

}  // namespace

char AsciiStandIn(std::uint8_t character) {
  if (character == 0) return ' ';
  if (character >= 32 && character < 127) return static_cast<char>(character);
  if (character >= 128) return kAsciiHigh[character - 128];
  if (character == kUpTriangle || character == kUpArrow) return '^';
  return '?';  // the glyphs of codes 1-31 and 127
}

std::string CellGlyph(std::uint8_t character, bool utf8) {
  if (!utf8) return std::string(1, AsciiStandIn(character));
  std::string out;
  console::AppendUtf8(out, console::Cp437ToUnicode(character));
  return out;
}

const GlyphTable& Glyphs(bool utf8) {
  static const GlyphTable utf8Glyphs = MakeGlyphTable(true), asciiGlyphs = MakeGlyphTable(false);
  return utf8 ? utf8Glyphs : asciiGlyphs;
}

}  // namespace kaldorex::terminal
