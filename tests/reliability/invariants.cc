#include "reliability/invariants.h"

#include <array>
#include <string_view>

#include "app/screens.h"
#include "cabinet/driver_in_cabinet_screen.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/status_line.h"
#include "measure/driver_measurement_screen.h"

namespace kaldorex::reliability {
namespace {

using console::Frame;
using console::kBlack;
using console::kColumns;
using console::kRows;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Accented letters of code page 437 count as letters too.
bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 128;
}

std::string Shown(std::string_view cp437) {
  return console::Cp437ToUtf8(cp437);
}

// Labels of the program in which "inf" is French, short for "inférieure".
constexpr std::array<std::string_view, 3> kLabelsWithInf = {"inf   (Hz)", "inf.   (Hz)",
                                                            "freq Inf"};

// "nan" or "inf" as a word of its own, as printf and iostreams write them.
std::string FindNonFiniteWord(std::string row) {
  for (std::string_view label : kLabelsWithInf) {
    for (std::size_t at = row.find(label); at != std::string::npos; at = row.find(label, at + 1)) {
      row.replace(at, label.size(), label.size(), '_');
    }
  }
  for (std::string_view word : {"nan", "inf", "NAN", "INF", "NaN"}) {
    for (std::size_t at = row.find(word); at != std::string::npos; at = row.find(word, at + 1)) {
      const bool letterBefore = at > 0 && IsLetter(row[at - 1]);
      const std::size_t end = at + word.size();
      const bool letterAfter = end < row.size() && IsLetter(row[end]);
      if (!letterBefore && !letterAfter) {
        std::string found(1, '"');
        found.append(word).append("\" shown in \"").append(Shown(row)).append("\"");
        return found;
      }
    }
  }
  return {};
}

// The length of a plain number form ("-" or nothing, digits with a point,
// an "E" exponent of three digits) at `at`, without its trailing blank; 0
// when there is none. A form may be cut short by text printed over its end.
std::size_t PlainFormLength(std::string_view s, std::size_t at) {
  std::size_t i = at;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    std::size_t fraction = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++fraction;
    digits += fraction;
  }
  if (digits == 0) return 0;
  if (i < s.size() && s[i] == 'E') {
    if (i + 4 >= s.size()) return 0;
    if (s[i + 1] != '+' && s[i + 1] != '-') return 0;
    if (!IsDigit(s[i + 2]) || !IsDigit(s[i + 3]) || !IsDigit(s[i + 4])) return 0;
    i += 5;
  }
  return i - at;
}

// The prompts and hints that stand on row 25, as their owners declare them.
constexpr std::array kRow25Texts = {console::kNextPagePrompt, console::kLastPagePrompt,
                                    app::kAboutPrompt,        cabinet::kCurvesHint,
                                    measure::kCabinetHint,    console::kRecallHint};

}  // namespace

std::span<const console::StatusText> Row25Texts() {
  return kRow25Texts;
}

std::string CheckNumberText(const std::string& row) {
  if (std::string found = FindNonFiniteWord(row); !found.empty()) return found;
  for (std::size_t i = 1; i + 1 < row.size(); ++i) {
    const char c = row[i];
    // A printf exponent: "1e+05", "2.5e-3".
    if (c == 'e' && (IsDigit(row[i - 1]) || row[i - 1] == '.')) {
      std::size_t k = i + 1;
      if (row[k] == '+' || row[k] == '-') ++k;
      if (k < row.size() && IsDigit(row[k])) return "a printf exponent in \"" + Shown(row) + "\"";
    }
    // Our own exponent has a sign and exactly three digits.
    if (c == 'E' && IsDigit(row[i - 1]) && (row[i + 1] == '+' || row[i + 1] == '-')) {
      std::size_t k = i + 2;
      std::size_t digits = 0;
      while (k < row.size() && IsDigit(row[k])) ++k, ++digits;
      if (digits != 3) return "an exponent not in three digits in \"" + Shown(row) + "\"";
    }
  }
  // An overflow form: "%" then the whole plain form and its blank.
  for (std::size_t at = row.find('%'); at != std::string::npos; at = row.find('%', at + 1)) {
    const std::size_t next = at + 1;
    const bool numberFollows =
        next < row.size() &&
        (IsDigit(row[next]) || row[next] == '-' ||
         (row[next] == '.' && next + 1 < row.size() && IsDigit(row[next + 1])));
    if (!numberFollows) continue;
    // Fields sit at fixed columns, so the next one may be printed over the
    // end of a long overflow form ("%1125.400024234.5"): only its start counts.
    if (PlainFormLength(row, next) == 0) {
      return "a broken overflow form in \"" + Shown(row) + "\"";
    }
  }
  return {};
}

std::string CheckMessageLine(const Frame& frame) {
  const auto& cells = frame.cells[console::kStatusRow - 1];
  std::array<bool, kColumns> explained{};
  // The range message: every cell in its colours.
  const int start = console::kRangeMessageColumn - 1;
  int end = start;
  while (end < kColumns && cells[end].color.background != kBlack) {
    const auto& color = cells[end].color;
    const auto& wanted = console::kRangeMessageColor;
    if (color.foreground != wanted.foreground || color.background != wanted.background ||
        color.blink != wanted.blink) {
      return "row 25, column " + std::to_string(end + 1) + ": a message cell not yellow on red";
    }
    explained[end++] = true;
  }
  if (end > start) {
    std::string message;
    for (int c = start; c < end; ++c) message.push_back(static_cast<char>(cells[c].character));
    // The height of the cut sizes says only that it is out of range.
    const bool known = message.find('<') != std::string::npos || message == " Hors intervalle ";
    if (!known || end - start > 40) {
      return "row 25: not a range message: \"" + Shown(message) + "\"";
    }
  }
  for (const console::StatusText& wait : Row25Texts()) {
    const std::string text = console::ToCp437(wait.text);
    const int from = wait.column - 1;
    bool matches = true;
    for (std::size_t k = 0; k < text.size() && matches; ++k) {
      const auto& cell = cells[from + k];
      matches = cell.character == static_cast<unsigned char>(text[k]) &&
                cell.color.foreground == wait.color && cell.color.background == kBlack;
    }
    if (!matches) continue;
    for (std::size_t k = 0; k < text.size(); ++k) explained[from + k] = true;
  }
  for (int c = 0; c < kColumns; ++c) {
    if (explained[c]) continue;
    const auto& cell = cells[c];
    if (cell.character != ' ' || cell.color.background != kBlack) {
      std::string row;
      for (const auto& each : cells) row.push_back(static_cast<char>(each.character));
      return "row 25, column " + std::to_string(c + 1) + ": stray text in \"" + Shown(row) + "\"";
    }
  }
  return {};
}

std::string CheckGrid(const Frame& frame) {
  if (frame.cursorRow < 1 || frame.cursorRow > kRows || frame.cursorColumn < 1 ||
      frame.cursorColumn > kColumns) {
    return "cursor outside the grid at " + std::to_string(frame.cursorRow) + "," +
           std::to_string(frame.cursorColumn);
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const auto& color = frame.cells[r][c].color;
      // A background takes only the first eight colours.
      if (color.foreground > console::kWhite || color.background > console::kLightGrey) {
        return "cell " + std::to_string(r + 1) + "," + std::to_string(c + 1) +
               ": colours out of range";
      }
    }
  }
  return {};
}

std::string CheckFrame(const Frame& frame) {
  if (std::string broken = CheckGrid(frame); !broken.empty()) return broken;
  for (int r = 0; r + 1 < kRows; ++r) {
    std::string row;
    for (const auto& cell : frame.cells[r]) row.push_back(static_cast<char>(cell.character));
    if (std::string broken = CheckNumberText(row); !broken.empty()) {
      return "row " + std::to_string(r + 1) + ": " + broken;
    }
  }
  return CheckMessageLine(frame);
}

}  // namespace kaldorex::reliability
