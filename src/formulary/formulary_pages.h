// The content of the formulary: eight topics of one to three help pages. A
// page is constant data, rows of coloured text runs; it computes nothing.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/colors.h"

namespace kaldorex::formulary {

// The colours of the pages.
inline constexpr console::Color kHeadingColor = console::kYellow;
inline constexpr console::Color kFormulaColor = console::kCyan;
inline constexpr console::Color kBodyColor = console::kLightGrey;

struct TextRun {
  int color = kBodyColor;
  std::string_view text;  // UTF-8; empty marks an unused slot of a row
};

inline constexpr std::size_t kMaxRuns = 3;

// Runs printed one after the other from (row, column); a run that does not
// fit in the rest of the row starts the next one, by the console's fit rule.
struct PageRow {
  int row = 1;
  int column = 1;
  TextRun runs[kMaxRuns] = {};

  // The runs this row holds, without the unused slots.
  std::span<const TextRun> Runs() const {
    std::size_t count = 0;
    while (count < kMaxRuns && !runs[count].text.empty()) ++count;
    return {runs, count};
  }
};

enum class PageEnd {
  kNextPage,     // another page of the topic follows
  kToFormulary,  // the last page: back to the formulary menu
};

struct FormularyPage {
  std::span<const PageRow> rows;
  PageEnd end = PageEnd::kToFormulary;
};

struct FormularyTopic {
  int key = 0;             // the menu digit, 1 to 8
  std::string_view label;  // the menu entry as shown, digit included
  std::span<const FormularyPage> pages;
};

// The eight topics in menu order.
std::span<const FormularyTopic> FormularyTopics();

// The topic of a menu key, or nullptr when no topic has that key.
const FormularyTopic* FindTopic(int key);

}  // namespace kaldorex::formulary
