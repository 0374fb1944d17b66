#include "console/screen_text.h"

#include <cstdio>

#include "console/colors.h"
#include "console/cp437.h"

namespace kaldorex::console {
namespace {

// The notice covers the message line's columns, short of the footers' keys.
constexpr int kNoticeColumns = 70;

constexpr ColorAttribute kSavedColor{kLightGreen, kBlack, false};
// The colours of a range message.
constexpr ColorAttribute kNotSavedColor{kYellow, kLightRed % 8, true};
constexpr ColorAttribute kPlainColor{kLightGrey, kBlack, false};

}  // namespace

std::string ScreenText(const CellGrid& cells) {
  std::string text;
  for (const auto& row : cells) {
    std::string line;
    for (const ScreenCell& cell : row) AppendUtf8(line, Cp437ToUnicode(cell.character));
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
  if (copy > 1) std::snprintf(name + length, sizeof name - length, "-%d", copy);
  return std::string(name) + ".txt";
}

void DrawSaveNotice(std::array<ScreenCell, kColumns>& row, const ScreenSave& outcome) {
  std::string text = outcome.saved ? ToCp437("Écran enregistré : " + outcome.name)
                                   : ToCp437("Écran non enregistré : " + outcome.reason);
  if (text.size() > kNoticeColumns) text.resize(kNoticeColumns);
  const ColorAttribute color = outcome.saved ? kSavedColor : kNotSavedColor;
  for (int column = 0; column < kNoticeColumns; ++column) {
    const bool inText = column < static_cast<int>(text.size());
    row[column] = inText ? ScreenCell{static_cast<std::uint8_t>(text[column]), color}
                         : ScreenCell{' ', kPlainColor};
  }
}

}  // namespace kaldorex::console
