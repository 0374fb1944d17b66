/*
 * Prepares what saving a screen needs: its text, a file name and the notice of the outcome. The
 * functions work only on what they are passed, so a caller that wants the row back after the
 * notice must keep its cells.
 */
#include "console/screen_text.h"

#include <cstdio>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/status_line.h"

namespace kaldorex::console {
namespace {

constexpr ColorAttribute kPlainColor{kLightGrey, kBlack, false};

}  // namespace

std::string ScreenText(const CellGrid& cells) {
  std::string text;
  for (const auto& row : cells) {
    std::string line;
    for (const ScreenCell& cell : row) AppendUtf8(line, Cp437ToUnicode(cell.character));
    // On a blank row the search returns npos, and adding 1 wraps to 0: the whole line is erased,
    // but its line feed stays.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

std::string ScreenFileName(const std::tm& local, int copy) {
  char name[80];
  int length =
      std::snprintf(name, sizeof name, "kaldorex-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  // The suffix is written over the terminating zero, at the length the first call returned.
  if (copy > 1) std::snprintf(name + length, sizeof name - length, "-%d", copy);
  return std::string(name) + ".txt";
}

void DrawSaveNotice(std::array<ScreenCell, kColumns>& row, const ScreenSave& outcome) {
  std::string text = outcome.saved ? ToCp437(std::string(kSavedNotice) + outcome.name)
                                   : ToCp437(std::string(kNotSavedNotice) + outcome.reason);
  // Cut after the conversion, when one byte is one cell; cutting UTF-8 could split a character.
  if (text.size() > kMessageLineWidth) text.resize(kMessageLineWidth);
  const ColorAttribute color = outcome.saved ? kSavedNoticeColor : kNotSavedNoticeColor;
  for (int column = 0; column < kMessageLineWidth; ++column) {
    // Cells after the text are blanked so that no earlier message shows behind a short notice.
    const bool inText = column < static_cast<int>(text.size());
    row[column] = inText ? ScreenCell{static_cast<std::uint8_t>(text[column]), color}
                         : ScreenCell{' ', kPlainColor};
  }
}

}  // namespace kaldorex::console
