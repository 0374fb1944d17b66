#include "console/recall.h"

namespace kaldorex::console {

std::string TypedText(std::string_view text) {
  // A text item skips leading blanks and stops at a comma; between quotes
  // it keeps both, up to the next quote (so a text holding a quote as well
  // cannot be quoted: it is typed as it is).
  const bool cut = text.find(',') != std::string_view::npos ||
                   (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\n'));
  if (!cut || text.find('"') != std::string_view::npos) return std::string(text);
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

}  // namespace kaldorex::console
