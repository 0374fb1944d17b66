/*
 * Turns a Memory into its text and back. WriteMemoryText walks the table of quantities, so the
 * table fixes the order of the lines and a name outside it is not written. ReadMemoryText splits
 * the text into lines, gathers values and driver blocks in local containers, merges the blocks by
 * brand, and hands the result to Memory::Load in one call at the end. It reports a later version
 * of the format as it does any foreign text, as skipped; IsLaterMemoryVersion is what tells the
 * two apart.
 */
#include "design/memory_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "design/number_text.h"
#include "design/quantities.h"

namespace kaldorex::design {
namespace {

constexpr std::string_view kBlanks = " \t";

// The result is a view into `s`, empty when there are only blanks. A carriage return is not a
// blank here, so the callers strip it first.
std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Decodes each sequence to check its value as well as its shape. C3 B4 gives 3, then (3 << 6) |
// 0x34 = 0xF4, within range for two bytes. Leads C0 and C1 could only start overlong forms, and
// those from F5 up only values past Unicode.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    int length;
    char32_t c;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > s.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// The encoder of console/cp437 again: this layer uses nothing of the console,
// and seventeen lines fixed by the encoding are not worth a layer of their own.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // The inverse of the decoding in IsUtf8: 0xF4 gives 0xC0 | 3 and 0x80 | 0x34, the bytes C3 B4.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Four hex digits at `at`.
std::optional<char32_t> Hex4(std::string_view s, std::size_t at) {
  if (at + 4 > s.size()) return std::nullopt;
  char32_t value = 0;
  for (std::size_t k = at; k < at + 4; ++k) {
    const char h = s[k];
    int digit;
    if (h >= '0' && h <= '9') {
      digit = h - '0';
    } else if (h >= 'a' && h <= 'f') {
      digit = h - 'a' + 10;
    } else if (h >= 'A' && h <= 'F') {
      digit = h - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // "00f4" goes through 0, 0, 15 and 15 * 16 + 4 = 244.
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value;
}

// Nothing is escaped here: the value must already be a number's text or a quoted string, free of
// line ends.
void AppendLine(std::string& out, std::string_view name, std::string_view value) {
  out.append(name).append(" = ").append(value).push_back('\n');
}

// A driver's block as read, before it is merged with the others.
struct Block {
  // Unset until a brand line is read, which lets a second one in the same block be noticed.
  std::optional<std::string> brand;
  Numbers values;
};

}  // namespace

// Works byte by byte: the bytes of a multibyte character are all 0x80 or more and pass through
// unchanged. Escaping the line ends keeps a value on one line, as ReadMemoryText needs.
std::string QuoteJson(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto u = static_cast<std::uint8_t>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20 || u == 0x7F) {
          constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[u >> 4]);
          out.push_back(kHex[u & 15]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
  return out;
}

// Undoes QuoteJson and also takes the other JSON escapes. `text` is assigned only on success.
bool UnquoteJson(std::string_view quoted, std::string& text) {
  // The size test matters for a lone quote, which would be both front and back.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  const std::string_view body = quoted.substr(1, quoted.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"' || static_cast<std::uint8_t>(c) < 0x20) return false;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    // A backslash at the end of the body means that the closing quote was itself escaped, so the
    // string never ended.
    if (++i == body.size()) return false;
    switch (body[i]) {
      case '"':
      case '\\':
      case '/':
        out.push_back(body[i]);
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'u': {
        auto unit = Hex4(body, i + 1);
        if (!unit) return false;
        // Stops on the last hex digit; the loop's own step then moves past it.
        i += 4;
        char32_t c32 = *unit;
        if (c32 >= 0xDC00 && c32 <= 0xDFFF) return false;
        if (c32 >= 0xD800 && c32 <= 0xDBFF) {
          // A high surrogate takes the low one that must follow.
          if (i + 2 >= body.size() || body[i + 1] != '\\' || body[i + 2] != 'u') return false;
          auto low = Hex4(body, i + 3);
          if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
          i += 6;
          c32 = 0x10000 + ((c32 - 0xD800) << 10) + (*low - 0xDC00);
        }
        AppendUtf8(out, c32);
        break;
      }
      default:
        return false;
    }
  }
  if (!IsUtf8(out)) return false;
  text = std::move(out);
  return true;
}

// An empty memory gives the header line alone. Numbers go through NumberText, whose digits read
// back to the same float, so saving and loading again does not make them drift.
std::string WriteMemoryText(const Memory& memory) {
  std::string out(kMemoryHeader);
  out.push_back('\n');
  for (const Quantity& quantity : kQuantities) {
    if (quantity.kind == Kind::kText) {
      if (auto text = memory.LastTexts().find(quantity.name); text != memory.LastTexts().end()) {
        AppendLine(out, quantity.name, QuoteJson(text->second));
      }
    } else if (auto value = memory.LastNumbers().find(quantity.name);
               value != memory.LastNumbers().end()) {
      AppendLine(out, quantity.name, NumberText(value->second));
    }
  }
  for (const DriverRecord& record : memory.Drivers()) {
    out.append("\n").append(kDriverBlock).append("\n");
    AppendLine(out, kBrand.name, QuoteJson(record.brand));
    for (const Quantity& quantity : kQuantities) {
      if (auto value = record.values.find(quantity.name); value != record.values.end()) {
        AppendLine(out, quantity.name, NumberText(value->second));
      }
    }
  }
  return out;
}

bool IsLaterMemoryVersion(std::string_view text) {
  // The header without its version, then the version's digits.
  const std::size_t space = kMemoryHeader.rfind(' ') + 1;
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  line = Trim(line);
  // substr clamps its length, so a short line merely compares unequal. Once the prefix matches,
  // the line is long enough for the next substr not to throw.
  if (line.substr(0, space) != kMemoryHeader.substr(0, space)) return false;
  const std::string_view version = line.substr(space);
  // stoi throws on an empty string and on overflow; nine digits at most stay within a 32-bit int.
  if (version.empty() || version.size() > 9 ||
      version.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  return std::stoi(std::string(version)) > std::stoi(std::string(kMemoryHeader.substr(space)));
}

bool ReadMemoryText(std::string_view text, Memory& memory) {
  if (text.empty()) return false;
  if (text.size() > kMaxMemoryText) return true;
  std::vector<std::string_view> lines;
  // A final line end adds no empty line: "a\nb\n" gives two lines. The views point into `text`.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  // Another format, or another version of this one, is not guessed at.
  if (lines.empty() || Trim(lines[0]) != kMemoryHeader) return true;

  bool skipped = false;
  Numbers numbers;
  Texts texts;
  std::vector<Block> blocks;  // newest first, as written
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = Trim(lines[n]);
    if (line.empty()) continue;
    // A block has no closing mark: the lines after it belong to it until the next block starts.
    if (line == kDriverBlock) {
      blocks.emplace_back();
      continue;
    }
    // The first equals sign separates, so a brand may contain others.
    const std::size_t equals = line.find('=');
    const Quantity* quantity =
        equals == std::string_view::npos ? nullptr : FindQuantity(Trim(line.substr(0, equals)));
    Block* block = blocks.empty() ? nullptr : &blocks.back();
    // Before the first block any known quantity is taken, a driver's included, as a last value;
    // inside a block only a driver's own are.
    if (!IsUtf8(line) || quantity == nullptr || (block && !quantity->ofDriver)) {
      skipped = true;
      continue;
    }
    const std::string_view value = Trim(line.substr(equals + 1));
    const std::string name(quantity->name);
    if (quantity->kind == Kind::kText) {
      std::string unquoted;
      if (!UnquoteJson(value, unquoted)) {
        skipped = true;
      } else if (block) {
        skipped |= block->brand.has_value();
        block->brand = std::move(unquoted);
      } else {
        // A repeated name keeps its later value and counts as skipped: "Fr = 40" then "Fr = 42"
        // leaves 42 and returns true.
        skipped |= !texts.insert_or_assign(name, std::move(unquoted)).second;
      }
    } else if (auto number = ReadNumberText(value)) {
      Numbers& into = block ? block->values : numbers;
      skipped |= !into.insert_or_assign(name, *number).second;
    } else {
      skipped = true;
    }
  }

  // Merged from the oldest, so that a newer block's values win.
  std::vector<DriverRecord> drivers;
  // Each driver goes to the front, which restores the written order. Blocks A, B, A run backwards
  // as [A], [B, A], then the first A merges into the old one and moves ahead: [A, B].
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
    if (!block->brand || block->brand->empty()) {
      skipped = true;
      continue;
    }
    auto same = std::find_if(drivers.begin(), drivers.end(),
                             [&](const DriverRecord& r) { return r.brand == *block->brand; });
    if (same != drivers.end()) {
      skipped = true;
      for (auto& [name, value] : block->values) same->values.insert_or_assign(name, value);
      // Moves this one record to the front and shifts those before it by one, keeping their order.
      std::rotate(drivers.begin(), same, same + 1);
    } else {
      drivers.insert(drivers.begin(), DriverRecord{*block->brand, std::move(block->values)});
    }
  }
  // The oldest are at the end, so they are the ones cut.
  if (drivers.size() > kMaxDrivers) {
    drivers.resize(kMaxDrivers);
    skipped = true;
  }
  memory.Load(std::move(numbers), std::move(texts), std::move(drivers));
  return skipped;
}

}  // namespace kaldorex::design
