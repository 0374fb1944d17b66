/*
 * Keeps the screen as a frame of cells in memory, which output changes and the platform is handed
 * when the program waits for a key, pauses or shows a notice. Rows 1-24 scroll while row 25 stays
 * in place, and a scroll due after the last column can be put off until more is written. Keys pass
 * through one queue, where F2 is taken out before a caller sees it. ReadLine joins the two sides,
 * echoing each edit into the frame, and the number and text items parse the line it returns.
 */
#include "console/text_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "acoustics/stored.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/numbers.h"
#include "console/screen_text.h"

namespace kaldorex::console {
namespace {

constexpr int kScrollBottom = 24;

// F2 saves the screen wherever keys are taken, so no screen ever sees it.
bool IsSaveScreenKey(const Key& key) {
  return key.Is(NamedKey::kF2);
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

// The put-off scroll belonged to the replaced frame, so it is dropped; the current colours stay as
// last set.
void TextScreen::RestoreFrame(const Frame& frame) {
  frame_ = frame;
  wrapPending_ = false;
}

void TextScreen::SetColor(std::optional<int> foreground, std::optional<int> background,
                          std::optional<int> border) {
  if (foreground) {
    // 16-31 are the colours 0-15 blinking: 30 gives a blinking 14.
    int f = *foreground;
    current_.blink = f >= 16;
    current_.foreground = static_cast<std::uint8_t>((f >= 16 ? f - 16 : f) & 15);
  }
  // The second modulo brings negatives into 0-7: -1 gives 7, and 12 gives 4.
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
  // A text that fits a row but not the rest of this one moves whole to the next: from column 70,
  // 11 characters end at 80 and stay, 12 break first. A text longer than a row starts where the
  // cursor is and wraps cell by cell.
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
  // Columns past the row wrap round, so 81 is 1 and 256 is 16; anything outside 1-256 counts as 1.
  int target = (column < 1 || column > 256) ? 1 : ((column - 1) % kColumns) + 1;
  PerformPendingWrap();
  int blanks;
  // A target at or left of the cursor is reached on the next row: from column 10, TabTo(10) breaks
  // the line and writes 9 blanks.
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

// Writes one cell and advances. Past column 80 of row 24 or 25 the rows must scroll, but after the
// last character of a text this waits in wrapPending_, so that the top row is not lost until
// something more is written. `moreFollow` tells that another character comes at once.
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
  // EraseBack needs the row really written on, as the cursor already stands on row 24, column 1.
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
  // The last echo's recorded row moves up with its text.
  --lastEcho_.row;
  for (int r = 0; r + 1 < kScrollBottom; ++r) frame_.cells[r] = frame_.cells[r + 1];
  frame_.cells[kScrollBottom - 1].fill(ScreenCell{' ', current_});
}

void TextScreen::FetchKeys(bool wait) {
  if (wait) PresentFrame();
  if (wait && NoticeShowing()) {
    // Waits no longer than the notice lasts, so that row 25 can be redrawn on time without a key.
    platform_.CollectKeysUntil(keys_, noticeUntil_);
    // No key before the notice ended: row 25 as the program left it.
    if (keys_.empty() && !NoticeShowing()) FetchKeys(true);
  } else {
    platform_.CollectKeys(keys_, wait);
  }
  // Cuts from the back, so the keys next to be read are kept.
  if (keys_.size() > kMaxTypeAhead) keys_.resize(kMaxTypeAhead);
}

bool TextScreen::NoticeShowing() {
  if (noticeShowing_ && platform_.Now() >= noticeUntil_) noticeShowing_ = false;
  return noticeShowing_;
}

void TextScreen::PresentFrame() {
  if (!NoticeShowing()) {
    platform_.Present(frame_);
    return;
  }
  // The notice is laid over a copy: frame_ keeps the program's own row 25, which reappears once
  // the notice ends and is what a saved screen holds.
  Frame shown = frame_;
  std::copy(noticeRow_.begin(), noticeRow_.begin() + kMessageLineWidth,
            shown.cells[kStatusRow - 1].begin());
  platform_.Present(shown);
}

void TextScreen::ShowNotice(std::string_view utf8, ColorAttribute color) {
  std::string text = ToCp437(utf8);
  if (text.size() > kMessageLineWidth) text.resize(kMessageLineWidth);
  for (int column = 0; column < kMessageLineWidth; ++column) {
    const bool inText = column < static_cast<int>(text.size());
    // Blanks fill the rest of the 70 columns, hiding what row 25 shows there.
    noticeRow_[column] = inText ? ScreenCell{static_cast<std::uint8_t>(text[column]), color}
                                : ScreenCell{' ', ColorAttribute{}};
  }
  noticeShowing_ = true;
  noticeUntil_ = platform_.Now() + kSaveNoticeSeconds;
  PresentFrame();
}

// True when a key other than F2 is queued; each F2 met first saves the screen.
bool TextScreen::FrontKey() {
  if (keys_.empty()) FetchKeys(false);
  while (!keys_.empty() && IsSaveScreenKey(keys_.front())) {
    keys_.pop_front();
    SaveScreen();
    // A key may have arrived behind the F2, so the queue is filled again without waiting.
    if (keys_.empty()) FetchKeys(false);
  }
  return !keys_.empty();
}

// The program's cells go to the device (a notice showing is not theirs);
// row 25 then tells what became of them while keys go on acting.
void TextScreen::SaveScreen() {
  const ScreenSave outcome = platform_.SaveScreenText(ScreenText(frame_.cells));
  ShowNotice(SaveNoticeText(outcome), SaveNoticeColor(outcome));
}

std::optional<Key> TextScreen::PollKey() {
  if (!FrontKey()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool TextScreen::KeyWaiting() {
  return FrontKey();
}

void TextScreen::WaitForKey() {
  while (!FrontKey()) FetchKeys(true);
}

// The total stays `seconds` even when a notice ends within it: with 0.2 s of notice left, a pause
// of 0.5 sleeps 0.2, presents the frame again and sleeps the remaining 0.3.
void TextScreen::Pause(double seconds) {
  PresentFrame();
  if (NoticeShowing()) {
    // The notice ends during the pause, on time.
    const double left = noticeUntil_ - platform_.Now();
    if (left < seconds) {
      platform_.Sleep(left);
      seconds -= left;
      PresentFrame();
    }
  }
  platform_.Sleep(seconds);
}

void TextScreen::EraseBack() {
  if (wrapPending_) {
    // The last character sits at column 80 of the row it was written on.
    wrapPending_ = false;
    // The row has not scrolled yet, so cancelling the wrap and returning to the row written on is
    // enough.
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

TextScreen::HintCells TextScreen::ShowRecallHint() {
  auto* first = &frame_.cells[kStatusRow - 1][kRecallHint.column - 1];
  HintCells covered;
  std::copy(first, first + covered.size(), covered.begin());
  // Converted before indexing, since the arrow takes several bytes in UTF-8 but one cell here.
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
  // Pushed to the front in reverse, Enter first: "ab" is then read as a, b, Enter, ahead of the
  // keys already queued.
  keys_.push_front(Key::Character('\r'));
  for (auto c = line.rbegin(); c != line.rend(); ++c) keys_.push_front(Key::Character(*c));
}

// Echoes the prompt and "? ", then applies keys to the editor until one enters the line. The
// prompt goes cell by cell, without PrintCp437's move to a fresh row.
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
  Recallable recallable = recall_ ? recall_->Recalled(quantity) : Recallable{};
  // The hint covers what row 25 showed there until the entry ends.
  const bool hint = !recallable.texts.empty();
  LineEditor editor(maxLength, recall_ != nullptr, std::move(recallable));
  const HintCells covered = hint ? ShowRecallHint() : HintCells{};
  for (;;) {
    WaitForKey();
    // WaitForKey returns with a key other than F2 in front, so PollKey has one to give.
    const LineEdit edit = editor.Apply(*PollKey());
    if (edit.entered) break;
    // Erasing comes before typing, so an edit can replace what is shown with another text.
    for (std::size_t i = 0; i < edit.erased; ++i) EraseBack();
    for (char c : edit.typed) PutCharacter(static_cast<std::uint8_t>(c), false);
    CheckBreak();  // the key's echo is output, where the break acts
  }
  const std::string& line = editor.Line();
  if (hint) PutBackHintCells(covered);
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
  // A quoted item keeps its commas and blanks: "a""b" in its outer quotes gives a"b. On the last
  // character, line[j + 1] reads the string's terminating null, so a closing quote there ends the
  // item; without one the item runs to the end of the line.
  if (i < line.size() && line[i] == '"') {
    // Two quotes inside stand for one, so that any text can be typed whole.
    std::string item;
    for (std::size_t j = i + 1; j < line.size() && (line[j] != '"' || line[j + 1] == '"'); ++j) {
      item.push_back(line[j]);
      if (line[j] == '"') ++j;
    }
    return item;
  }
  // Unquoted, the item ends before the first comma, and blanks ahead of that comma are kept.
  std::size_t end = line.find(',', i);
  return line.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

// Does not wait: 0 stands for no key as well as for a key without a character, which is taken from
// the queue all the same.
int TextScreen::ReadMenuKey() {
  const std::optional<Key> key = PollKey();
  if (!key || !key->IsCharacter()) return 0;
  double value = ParseNumber(std::string(1, key->character));
  // Written as a negation so that not-a-number is refused too, before lround.
  if (!(std::fabs(value) < 1e9)) return 0;
  return static_cast<int>(std::lround(value));
}

void TextScreen::EndProgram() {
  platform_.Exit(frame_, 0);
  std::abort();  // a device's Exit never returns
}

// One character a cell, trailing blanks included; a `toColumn` past the last column is cut there.
std::string TextScreen::RowText(int row, int fromColumn, int toColumn) const {
  std::string out;
  for (int c = fromColumn; c <= toColumn && c <= kColumns; ++c) {
    AppendUtf8(out, Cp437ToUnicode(Cell(row, c).character));
  }
  return out;
}

}  // namespace kaldorex::console
