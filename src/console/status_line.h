// Row 25, the status line: what the console puts there, each at its place.
// A screen's own hint is declared beside that screen, as a StatusText.
// Whoever draws or checks row 25 reads these.
#pragma once

#include <string_view>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/platform.h"

namespace kaldorex::console {

class TextScreen;

inline constexpr int kStatusRow = kRows;

// A text of row 25 from its column, in its foreground colour on black.
struct StatusText {
  int column = 1;
  int color = kGreen;
  std::string_view text;  // UTF-8
};

// The text at its place in its colour, then light grey.
void ShowStatusText(TextScreen& screen, const StatusText& text);

// The message line: a refused value's range message from column 10. Its
// clearing and the F2 notice cover columns 1-70, short of the footers'
// hints from column 71.
inline constexpr int kRangeMessageColumn = 10;
inline constexpr int kMessageLineWidth = 70;
// Blinking yellow on red (light red, as the palette takes it mod 8).
inline constexpr ColorAttribute kRangeMessageColor{kYellow, kLightRed % 8, true};

// The space-bar prompts of paged screens: another page follows, or this is
// the last.
inline constexpr StatusText kNextPagePrompt{54, kGreen, ".../... = barre espace"};
inline constexpr StatusText kLastPagePrompt{64, kGreen, "barre espace ..."};

// While an entry that can recall waits; it covers what stood in its nine
// cells until the entry ends.
inline constexpr StatusText kRecallHint{72, kDarkGrey, "↑ rappel "};
inline constexpr int kRecallHintWidth = Utf8Length(kRecallHint.text);
static_assert(kRecallHint.column + kRecallHintWidth - 1 == kColumns);
static_assert(kRecallHint.column > kMessageLineWidth);

// The F2 notice over the message line, then the file's name or the reason.
inline constexpr std::string_view kSavedNotice = "Écran enregistré : ";
inline constexpr std::string_view kNotSavedNotice = "Écran non enregistré : ";
inline constexpr ColorAttribute kSavedNoticeColor{kLightGreen, kBlack, false};
inline constexpr ColorAttribute kNotSavedNoticeColor = kRangeMessageColor;

}  // namespace kaldorex::console
