// The 80x25 text screen model: cells, colours, cursor, scrolling, the key
// queue and prompted line entry. Every screen reaches the device through it.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/line_editor.h"
#include "console/platform.h"
#include "console/recall.h"
#include "console/status_line.h"

namespace kaldorex::console {

// Where the typed text of the last line entry stands: its first cell and its
// length in cells, moved up with every scroll so that it keeps naming the
// same cells.
struct LineEcho {
  int row = 1;
  int column = 1;
  int length = 0;
};

class TextScreen {
 public:
  explicit TextScreen(Platform& platform);

  // Every cell of rows 1-25 blank in the current colours, cursor to 1,1.
  void ClearScreen();
  // Foreground 0-15 (16-31 blinking), background 0-15 (taken mod 8), border
  // 0-15; what is not given stays.
  void SetColor(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                std::optional<int> border = std::nullopt);
  void MoveCursor(int row, int column);
  // `text` is UTF-8; it is shown as code page 437 cells.
  void PrintText(std::string_view text, bool endLine = false);
  // The same for text that is already code page 437 bytes.
  void PrintCp437(std::string_view text, bool endLine = false);
  void PrintNumber(double value, bool endLine = false);
  void TabTo(int column);

  // The next queued key, or none; never waits.
  std::optional<Key> PollKey();
  bool KeyWaiting();
  // Blocks until a key is queued, showing the screen first. Menu loops call
  // it between polls so that waiting costs no CPU.
  void WaitForKey();
  void Pause(double seconds);

  // Prompted line entry; the line is code page 437 bytes (code 0 for keys
  // without a character). With a recall set, Up and F3 (and Down, where the
  // entry walks) type what the entry's quantity recalls, whole. Keys typed
  // past maxLength characters are ignored.
  std::string ReadLine(std::string_view prompt, std::string_view quantity = {},
                       std::size_t maxLength = kMaxLineLength);
  float ReadNumberItem(std::string_view prompt, std::string_view quantity = {},
                       std::size_t maxLength = kMaxLineLength);
  std::string ReadTextItem(std::string_view prompt, std::string_view quantity = {});
  // The characters (code page 437) then Enter, ahead of every key waiting,
  // as if typed first.
  void TypeFirst(std::string_view line);

  // What line entries recall, and tell of what they accept; none by default.
  void SetRecall(Recall* recall) { recall_ = recall; }
  Recall* GetRecall() const { return recall_; }
  int ReadMenuKey();
  const LineEcho& LastEcho() const { return lastEcho_; }

  // Shows `utf8` over row 25, columns 1-70, for kSaveNoticeSeconds of the
  // device's clock without holding any key; row 25 then shows what the
  // program wrote there meanwhile. A newer notice replaces it.
  void ShowNotice(std::string_view utf8, ColorAttribute color);

  [[noreturn]] void EndProgram();

  // Puts back a frame read earlier with CurrentFrame: cells, cursor, border.
  void RestoreFrame(const Frame& frame);

  // Read-back, for the device and for tests.
  const ScreenCell& Cell(int row, int column) const { return frame_.cells[row - 1][column - 1]; }
  const Frame& CurrentFrame() const { return frame_; }
  ColorAttribute CurrentColor() const { return current_; }
  int CursorRow() const { return frame_.cursorRow; }
  int CursorColumn() const { return frame_.cursorColumn; }
  bool WrapPending() const { return wrapPending_; }
  int Border() const { return frame_.border; }
  // The characters of a row (1-based columns) as UTF-8, for tests and tools.
  std::string RowText(int row, int fromColumn = 1, int toColumn = kColumns) const;

 private:
  void CheckBreak();
  void FetchKeys(bool wait);
  bool FrontKey();
  void SaveScreen();
  // Shows the frame, with the notice over it while it lasts.
  void PresentFrame();
  bool NoticeShowing();
  void LineBreak();
  void Scroll();
  void PerformPendingWrap();
  void PutCharacter(std::uint8_t character, bool moreFollow);
  void EraseBack();
  // The recall hint on row 25; what it covered, and putting that back.
  using HintCells = std::array<ScreenCell, kRecallHintWidth>;
  HintCells ShowRecallHint();
  void PutBackHintCells(const HintCells& covered);

  Platform& platform_;
  Frame frame_;
  ColorAttribute current_;
  bool wrapPending_ = false;
  int wrapRow_ = 24;  // the row whose column 80 set wrapPending_
  std::deque<Key> keys_;
  LineEcho lastEcho_;
  Recall* recall_ = nullptr;
  bool noticeShowing_ = false;
  double noticeUntil_ = 0;
  std::array<ScreenCell, kColumns> noticeRow_{};  // columns past the notice unused
};

}  // namespace kaldorex::console
