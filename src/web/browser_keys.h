// Browser key events to keys, the same ones the terminal gives: code page 437
// characters, named keys for those without one, Ctrl+letter as codes 1-26,
// and a paste as one paste key. No DOM inside.
#pragma once

#include <optional>
#include <string_view>

#include "console/platform.h"

namespace kaldorex::web {

// Modifier bits of a key event, as the page passes them.
enum Modifier : int {
  kCtrl = 1,
  kAlt = 2,
  kShift = 4,
  kMeta = 8,
  kAltGraph = 16,
};

// A keydown as the page sees it: `key` and `code` of the DOM event (UTF-8).
struct BrowserKey {
  std::string_view key;
  std::string_view code;
  int modifiers = 0;
};

// The key of the event, or nullopt when the key is the browser's own
// (reload, new tab, history...) or types nothing.
std::optional<console::Key> KeyFromBrowser(const BrowserKey& event);

// The paste key of a pasted UTF-8 text: its first
// console::kMaxPasteCharacters characters as code page 437, control
// characters and line ends kept; nullopt for an empty paste.
std::optional<console::Key> PasteKey(std::string_view utf8);

}  // namespace kaldorex::web
