/*
 * Turns a grid of screen cells into UTF-8 lines, names the file for them by local time, and words
 * and colours the notice from the outcome of the save.
 */
#include "console/screen_text.h"

#include <cstdio>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/status_line.h"

namespace kaldorex::console {
std::string ScreenText(const CellGrid& cells) {
  std::string text;
  for (const auto& row : cells) {
    std::string line;
    for (const ScreenCell& cell : row) AppendUtf8(line, Cp437ToUnicode(cell.character));
    // A blank row gives npos, and npos + 1 wraps to 0, so the whole line is erased and its line
    // feed alone remains.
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
  // Written from `length`, over the terminating null, so "-2" follows the time directly.
  if (copy > 1) std::snprintf(name + length, sizeof name - length, "-%d", copy);
  return std::string(name) + ".txt";
}

std::string SaveNoticeText(const ScreenSave& outcome) {
  return outcome.saved ? std::string(kSavedNotice) + outcome.name
                       : std::string(kNotSavedNotice) + outcome.reason;
}

ColorAttribute SaveNoticeColor(const ScreenSave& outcome) {
  return outcome.saved ? kSavedNoticeColor : kNotSavedNoticeColor;
}

}  // namespace kaldorex::console
