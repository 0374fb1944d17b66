#include "console/text_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "acoustics/stored.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/key_texts.h"
#include "console/numbers.h"
#include "console/scan_codes.h"
#include "console/screen_text.h"

namespace kaldorex::console {
namespace {

constexpr int kScrollBottom = 24;

bool IsLeftArrow(const KeyText& key) {
  return IsScanKey(key, scan::kLeft);
}

// F2 saves the screen wherever keys are taken, so no screen ever sees it.
bool IsSaveScreenKey(const KeyText& key) {
  return IsScanKey(key, scan::kF2);
}

bool IsControl(std::uint8_t c) {
  return c < 32 || c == 127;
}

}  // namespace

TextScreen::TextScreen(Platform& platform) : platform_(platform) {
  for (auto& row : frame_.cells) row.fill(ScreenCell{});
}

void TextScreen::ClearScreen() {
  for (auto& row : frame_.cells) row.fill(ScreenCell{' ', current_});
  frame_.cursorRow = 1;
  frame_.cursorColumn = 1;
  wrapPending_ = false;
}

void TextScreen::RestoreFrame(const Frame& frame) {
  frame_ = frame;
  wrapPending_ = false;
}

void TextScreen::SetColor(std::optional<int> foreground, std::optional<int> background,
                          std::optional<int> border) {
  if (foreground) {
    int f = *foreground;
    current_.blink = f >= 16;
    current_.foreground = static_cast<std::uint8_t>((f >= 16 ? f - 16 : f) & 15);
  }
  if (background) current_.background = static_cast<std::uint8_t>(((*background % 8) + 8) % 8);
  if (border) frame_.border = *border & 15;
}

void TextScreen::MoveCursor(int row, int column) {
  frame_.cursorRow = row < 1 ? 1 : (row > kRows ? kRows : row);
  frame_.cursorColumn = column < 1 ? 1 : (column > kColumns ? kColumns : column);
  wrapPending_ = false;
}

void TextScreen::CheckBreak() {
  if (platform_.BreakRequested()) {
    keys_.clear();
    platform_.Exit(frame_, 0);
  }
}

void TextScreen::PrintText(std::string_view text, bool endLine) {
  PrintCp437(ToCp437(text), endLine);  // which checks for a break first
}

void TextScreen::PrintCp437(std::string_view text, bool endLine) {
  CheckBreak();
  const int length = static_cast<int>(text.size());
  if (length <= kColumns && !wrapPending_ && frame_.cursorColumn + length - 1 > kColumns) {
    LineBreak();
  }
  if (length > 0) PerformPendingWrap();
  for (int i = 0; i < length; ++i) {
    PutCharacter(static_cast<std::uint8_t>(text[i]), i + 1 < length);
  }
  if (endLine) LineBreak();
}

void TextScreen::PrintNumber(double value, bool endLine) {
  PrintText(FormatPlainNumber(value), endLine);
}

void TextScreen::TabTo(int column) {
  int target = (column < 1 || column > 256) ? 1 : ((column - 1) % kColumns) + 1;
  PerformPendingWrap();
  int blanks;
  if (target > frame_.cursorColumn) {
    blanks = target - frame_.cursorColumn;
  } else {
    LineBreak();
    blanks = target - 1;
  }
  for (int i = 0; i < blanks; ++i) PutCharacter(' ', true);
}

void TextScreen::PerformPendingWrap() {
  if (!wrapPending_) return;
  wrapPending_ = false;
  Scroll();
  frame_.cursorRow = kScrollBottom;
  frame_.cursorColumn = 1;
}

void TextScreen::PutCharacter(std::uint8_t character, bool moreFollow) {
  PerformPendingWrap();
  int row = frame_.cursorRow;
  frame_.cells[row - 1][frame_.cursorColumn - 1] = ScreenCell{character, current_};
  if (++frame_.cursorColumn <= kColumns) return;
  frame_.cursorColumn = 1;
  if (row < kScrollBottom) {
    frame_.cursorRow = row + 1;
    return;
  }
  frame_.cursorRow = kScrollBottom;
  wrapRow_ = row;
  if (moreFollow) {
    Scroll();
  } else {
    wrapPending_ = true;
  }
}

void TextScreen::LineBreak() {
  PerformPendingWrap();
  frame_.cursorColumn = 1;
  if (frame_.cursorRow >= kScrollBottom) {
    Scroll();
    frame_.cursorRow = kScrollBottom;
  } else {
    ++frame_.cursorRow;
  }
}

void TextScreen::Scroll() {
  --lastEcho_.row;
  for (int r = 0; r + 1 < kScrollBottom; ++r) frame_.cells[r] = frame_.cells[r + 1];
  frame_.cells[kScrollBottom - 1].fill(ScreenCell{' ', current_});
}

void TextScreen::FetchKeys(bool wait) {
  if (wait) platform_.Present(frame_);
  platform_.CollectKeys(keys_, wait);
  if (keys_.size() > kMaxTypeAhead) keys_.resize(kMaxTypeAhead);
}

// True when a key other than F2 is queued; each F2 met first saves the screen.
bool TextScreen::FrontKey() {
  if (keys_.empty()) FetchKeys(false);
  while (!keys_.empty() && IsSaveScreenKey(keys_.front())) {
    keys_.pop_front();
    SaveScreen();
    if (keys_.empty()) FetchKeys(false);
  }
  return !keys_.empty();
}

// The cells as shown go to the device; row 25 then tells what became of
// them, and is drawn back as it was. Keys typed meanwhile stay queued.
void TextScreen::SaveScreen() {
  const ScreenSave outcome = platform_.SaveScreenText(ScreenText(frame_.cells));
  auto& statusRow = frame_.cells[kStatusRow - 1];
  const auto messageLine = statusRow;
  DrawSaveNotice(statusRow, outcome);
  platform_.Present(frame_);
  platform_.Sleep(kSaveNoticeSeconds);
  statusRow = messageLine;
  platform_.Present(frame_);
}

KeyText TextScreen::PollKey() {
  if (!FrontKey()) return {};
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool TextScreen::KeyWaiting() {
  return FrontKey();
}

void TextScreen::WaitForKey() {
  while (!FrontKey()) FetchKeys(true);
}

void TextScreen::Pause(double seconds) {
  platform_.Present(frame_);
  platform_.Sleep(seconds);
}

void TextScreen::ShowNotice(std::string_view utf8, ColorAttribute color) {
  auto& statusRow = frame_.cells[kStatusRow - 1];
  const auto covered = statusRow;
  std::string text = ToCp437(utf8);
  if (text.size() > kMessageLineWidth) text.resize(kMessageLineWidth);
  for (int column = 0; column < kMessageLineWidth; ++column) {
    const bool inText = column < static_cast<int>(text.size());
    statusRow[column] = inText ? ScreenCell{static_cast<std::uint8_t>(text[column]), color}
                               : ScreenCell{' ', ColorAttribute{kLightGrey, kBlack, false}};
  }
  platform_.Present(frame_);
  platform_.Sleep(kSaveNoticeSeconds);
  statusRow = covered;
  platform_.Present(frame_);
}

void TextScreen::EraseBack() {
  if (wrapPending_) {
    // The last character sits at column 80 of the row it was written on.
    wrapPending_ = false;
    frame_.cursorRow = wrapRow_;
    frame_.cursorColumn = kColumns;
  } else if (frame_.cursorColumn > 1) {
    --frame_.cursorColumn;
  } else if (frame_.cursorRow > 1) {
    --frame_.cursorRow;
    frame_.cursorColumn = kColumns;
  } else {
    return;
  }
  frame_.cells[frame_.cursorRow - 1][frame_.cursorColumn - 1] = ScreenCell{' ', current_};
}

void TextScreen::Retype(std::string& line, std::string_view utf8) {
  while (!line.empty()) {
    line.pop_back();
    EraseBack();
  }
  for (char c : ToCp437(utf8)) {
    if (line.size() >= kMaxLineLength) break;
    line.push_back(c);
    PutCharacter(static_cast<std::uint8_t>(c), false);
  }
}

TextScreen::HintCells TextScreen::ShowRecallHint() {
  auto* first = &frame_.cells[kStatusRow - 1][kRecallHint.column - 1];
  HintCells covered;
  std::copy(first, first + covered.size(), covered.begin());
  const std::string hint = ToCp437(kRecallHint.text);
  const ColorAttribute color{static_cast<std::uint8_t>(kRecallHint.color), kBlack, false};
  for (std::size_t i = 0; i < covered.size(); ++i) {
    first[i] = ScreenCell{static_cast<std::uint8_t>(hint[i]), color};
  }
  return covered;
}

void TextScreen::PutBackHintCells(const HintCells& covered) {
  std::copy(covered.begin(), covered.end(), &frame_.cells[kStatusRow - 1][kRecallHint.column - 1]);
}

void TextScreen::TypeFirst(std::string_view line) {
  keys_.push_front("\r");
  for (auto c = line.rbegin(); c != line.rend(); ++c) keys_.push_front(KeyText(1, *c));
}

std::string TextScreen::ReadLine(std::string_view prompt, std::string_view quantity,
                                 std::size_t maxLength) {
  std::string shown = ToCp437(prompt);
  shown += "? ";
  PerformPendingWrap();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    PutCharacter(static_cast<std::uint8_t>(shown[i]), i + 1 < shown.size());
  }
  // A prompt that ended in column 80 of row 24 leaves the typing to start
  // on the row that the first key scrolls in.
  lastEcho_ = wrapPending_ ? LineEcho{kScrollBottom + 1, 1, 0}
                           : LineEcho{frame_.cursorRow, frame_.cursorColumn, 0};
  frame_.cursorVisible = true;
  const Recallable recallable = recall_ ? recall_->Recalled(quantity) : Recallable{};
  const auto& texts = recallable.texts;
  // The hint covers what row 25 showed there until the entry ends.
  const HintCells covered = texts.empty() ? HintCells{} : ShowRecallHint();
  int recalled = -1;  // the recalled text on the line, newest 0; -1 none
  std::string line;
  for (;;) {
    WaitForKey();
    KeyText key = PollKey();
    if (key == "\r") break;
    const bool up = IsScanKey(key, scan::kUp), f3 = IsScanKey(key, scan::kF3);
    if (recall_ && (up || f3)) {
      if (texts.empty()) continue;
      const int oldest = static_cast<int>(texts.size()) - 1;
      recalled = (recallable.walks && up) ? std::min(recalled + 1, oldest) : 0;
      Retype(line, texts[recalled]);
    } else if (recall_ && recallable.walks && IsScanKey(key, scan::kDown)) {
      // Down before any Up is ignored; past the newest, the line is empty.
      if (recalled < 0) continue;
      --recalled;
      Retype(line, recalled >= 0 ? std::string_view(texts[recalled]) : std::string_view());
    } else if (key == "\b" || IsLeftArrow(key)) {
      if (!line.empty()) {
        line.pop_back();
        EraseBack();
      }
    } else if (key == "\x1b") {
      Retype(line, {});
    } else if (IsPaste(key)) {
      // Typed as if by hand up to the paste's first line end; the user still
      // presses Enter. Tabs, escapes and the like would only garble the line.
      const std::string_view pasted = PastedText(key);
      for (char k : pasted.substr(0, pasted.find_first_of("\r\n"))) {
        const auto c = static_cast<std::uint8_t>(k);
        if (IsControl(c) || line.size() >= maxLength) continue;
        line.push_back(k);
        PutCharacter(c, false);
      }
    } else if (line.size() < maxLength) {
      char c = key[0];
      line.push_back(c);
      PutCharacter(static_cast<std::uint8_t>(c), false);
    }
  }
  if (!texts.empty()) PutBackHintCells(covered);
  lastEcho_.length = static_cast<int>(line.size());
  frame_.cursorVisible = false;
  LineBreak();
  return line;
}

float TextScreen::ReadNumberItem(std::string_view prompt, std::string_view quantity,
                                 std::size_t maxLength) {
  return acoustics::ToStored(ParseNumber(ReadLine(prompt, quantity, maxLength)));
}

std::string TextScreen::ReadTextItem(std::string_view prompt, std::string_view quantity) {
  std::string line = ReadLine(prompt, quantity);
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  if (i < line.size() && line[i] == '"') {
    // Two quotes inside stand for one, so that any text can be typed whole.
    std::string item;
    for (std::size_t j = i + 1; j < line.size() && (line[j] != '"' || line[j + 1] == '"'); ++j) {
      item.push_back(line[j]);
      if (line[j] == '"') ++j;
    }
    return item;
  }
  std::size_t end = line.find(',', i);
  return line.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

int TextScreen::ReadMenuKey() {
  double value = ParseNumber(PollKey());
  if (!(std::fabs(value) < 1e9)) return 0;
  return static_cast<int>(std::lround(value));
}

void TextScreen::EndProgram() {
  platform_.Exit(frame_, 0);
  std::abort();  // a device's Exit never returns
}

std::string TextScreen::RowText(int row, int fromColumn, int toColumn) const {
  std::string out;
  for (int c = fromColumn; c <= toColumn && c <= kColumns; ++c) {
    AppendUtf8(out, Cp437ToUnicode(Cell(row, c).character));
  }
  return out;
}

}  // namespace kaldorex::console
