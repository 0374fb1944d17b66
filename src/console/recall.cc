#include "console/recall.h"

namespace kaldorex::console {

std::string TypedText(std::string_view text) {
  // A text item skips leading blanks and stops at a comma; between quotes
  // it keeps both, up to the next lone quote, two quotes standing for one.
  const bool cut =
      text.find(',') != std::string_view::npos ||
      (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '"'));
  if (!cut) return std::string(text);
  std::string quoted(1, '"');
  for (char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace kaldorex::console
