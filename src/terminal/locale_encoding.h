// The terminal's encoding, as the locale variables name it. Read directly,
// which spares loading the locale's tables (a tenth of the program's memory)
// and still works when the named locale is not installed.
#pragma once

namespace kaldorex::terminal {

enum class Encoding {
  kUtf8,
  kAscii,   // C, POSIX and codesets without a table here
  kLatin1,  // ISO-8859-1
  kLatin9,  // ISO-8859-15
};

// From the first of LC_ALL, LC_CTYPE and LANG that is set.
Encoding LocaleEncoding();

// The encoding a locale name such as "fr_FR.ISO-8859-15" or "de_DE@euro" names.
Encoding EncodingOfLocale(const char* name);

}  // namespace kaldorex::terminal
