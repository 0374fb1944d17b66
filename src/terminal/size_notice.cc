/*
 * Composes the notice as one sentence, wraps it at spaces, and turns each byte into a glyph only
 * at the end, because string sizes count screen cells before that step and may not after it.
 */
#include "terminal/size_notice.h"

#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "terminal/glyphs.h"

namespace kaldorex::terminal {
namespace {

// Words wider than the width are cut.
std::vector<std::string> WordWrap(const std::string& text, std::size_t width) {
  std::vector<std::string> wrapped;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + i, end - i);
    // Past the last word this is size() + 1, which ends the loop.
    i = end + 1;
    // At width 10, "Agrandissez-la" gives the line "Agrandisse" and leaves "z-la" to share a line
    // with later words. A width of 0 would loop for ever.
    while (word.size() > width) {
      if (!line.empty()) wrapped.push_back(std::move(line)), line.clear();
      wrapped.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    // The 1 is the joining space: at width 10, a line of 4 takes a word of 5 but not one of 6.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      wrapped.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) wrapped.push_back(std::move(line));
  return wrapped;
}

}  // namespace

std::vector<std::string> SmallTerminalNotice(int columns, int rows, bool utf8) {
  std::vector<std::string> lines;
  // Also keeps WordWrap's width above zero.
  if (columns < 1 || rows < 1) return lines;
  // Wrapped as code page 437, one byte a cell, then shown like cells.
  std::string text = console::ToCp437("Fenêtre trop petite : " + std::to_string(columns) + " x " +
                                      std::to_string(rows) +
                                      ". Agrandissez-la à au moins 80 colonnes et 25 lignes.");
  const GlyphTable& glyphs = Glyphs(utf8);
  for (const std::string& cp437 : WordWrap(text, static_cast<std::size_t>(columns))) {
    if (lines.size() == static_cast<std::size_t>(rows)) break;
    std::string shown;
    // A plain char may be signed, so accented letters would otherwise give a negative index.
    for (char c : cp437) shown += glyphs[static_cast<std::uint8_t>(c)];
    lines.push_back(std::move(shown));
  }
  return lines;
}

}  // namespace kaldorex::terminal
