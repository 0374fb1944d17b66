/*
 * Works out the terminal's character encoding from environment variables alone. LocaleEncoding
 * picks the variable that decides, and EncodingOfLocale reads the encoding out of its text,
 * ignoring case. Names that match nothing fall back to ASCII.
 */
#include "terminal/locale_encoding.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace kaldorex::terminal {

Encoding EncodingOfLocale(const char* name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos) {
    return Encoding::kUtf8;
  }
  const std::size_t dot = lower.find('.');
  const std::size_t at = lower.find('@');
  std::string codeset;
  if (dot != std::string::npos) {
    for (std::size_t i = dot + 1; i < lower.size() && i != at; ++i) {
      // Dropping the separators makes "iso-8859-15" and "iso8859_15" both compare as "iso885915".
      if (lower[i] != '-' && lower[i] != '_') codeset += lower[i];
    }
  }
  if (codeset == "iso88591" || codeset == "latin1") return Encoding::kLatin1;
  if (codeset == "iso885915" || codeset == "latin9") return Encoding::kLatin9;
  // "fr_FR@euro" names the euro's codeset without writing it.
  if (codeset.empty() && at != std::string::npos && lower.substr(at) == "@euro") {
    return Encoding::kLatin9;
  }
  return Encoding::kAscii;
}

Encoding LocaleEncoding() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, but a set one ends the search: LC_ALL=C hides a UTF-8
    // LANG.
    if (value != nullptr && *value != '\0') return EncodingOfLocale(value);
  }
  return Encoding::kAscii;
}

}  // namespace kaldorex::terminal
