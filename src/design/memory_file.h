// The memory as text a person can read and edit: a first line naming the
// format, then "name = value" lines (numbers with a point, texts as JSON
// strings), then one block per kept driver, the newest first:
//
//   kaldorex memoire 1
//   Fr = 40
//   marque = "HP 21 \"bicône\""
//
//   [haut-parleur]
//   marque = "HP 21 \"bicône\""
//   Fr = 40
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "design/memory.h"

namespace kaldorex::design {

inline constexpr std::string_view kMemoryHeader = "kaldorex memoire 1";
inline constexpr std::string_view kDriverBlock = "[haut-parleur]";
// A larger text is not read at all.
inline constexpr std::size_t kMaxMemoryText = 1 << 20;

std::string WriteMemoryText(const Memory& memory);

// Reads `text` into an empty memory. True when something was skipped: a
// line that does not parse, an unknown name, a value of the wrong kind or
// not finite, text that is not UTF-8, a driver without a brand, a text too
// large or of another format. Nothing else is lost.
bool ReadMemoryText(std::string_view text, Memory& memory);

// True when the text's first line names a later version of this format,
// which this program must neither read nor write over.
bool IsLaterMemoryVersion(std::string_view text);

// A JSON string: quotes, backslashes and control characters escaped.
std::string QuoteJson(std::string_view utf8);
// The text of a whole JSON string, or false when it is not one (or not
// UTF-8).
bool UnquoteJson(std::string_view quoted, std::string& text);

}  // namespace kaldorex::design
