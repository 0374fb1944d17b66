// The Platform of a real terminal: renders frames, decodes keys, waits in
// poll(2) and answers the signals that arrive meanwhile.
#pragma once

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>

#include "console/platform.h"
#include "terminal/input_decoder.h"
#include "terminal/locale_encoding.h"
#include "terminal/renderer.h"
#include "terminal/write_all.h"

namespace kaldorex::terminal {

struct DeviceOptions {
  int input = STDIN_FILENO;
  int output = STDOUT_FILENO;
  bool utf8 = true;
  bool trueColor = false;               // the terminal draws 24-bit colour
  Encoding keyboard = Encoding::kUtf8;  // what typed bytes are in
  WriteFunction write = ::write;
  int signalPipe = -1;  // the self-pipe's read end, or -1 without handlers
  // The modes found at start when the device owns a terminal (raw mode is
  // put back after a suspend); empty for a plain pair of descriptors.
  std::optional<termios> original;
};

// Raw mode for the program: no echo, no line editing, Ctrl+C as the break
// key, CR kept as CR, no flow control.
[[nodiscard]] bool EnterRawMode(int fd, const termios& original);

class TerminalDevice : public console::Platform {
 public:
  explicit TerminalDevice(const DeviceOptions& options);

  void Present(const console::Frame& frame) override;
  void CollectKeys(std::deque<console::Key>& keys, bool wait) override;
  void CollectKeysUntil(std::deque<console::Key>& keys, double deadline) override;
  double Now() override;
  void Sleep(double seconds) override;
  bool BreakRequested() override;
  [[noreturn]] void Exit(const console::Frame& frame, int status) override;
  console::ScreenSave SaveScreenText(std::string_view text) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Acts on the signals that came; true when the screen must be drawn again.
  // Ends the program on a terminating signal, or on the break key while the
  // size notice shows.
  bool HandleSignals();
  void Draw();
  // Writes it all, or ends the program as a closed terminal does.
  void Write(std::string_view bytes);
  void UpdateSize();
  // Waits up to `timeoutMs` (-1: for ever) for input or a signal, reading
  // what came.
  void Pump(int timeoutMs);
  void ReadInput();
  void CheckPendingTimeout();
  int PendingRemainingMs() const;
  [[noreturn]] void EndOfInput();
  void Suspend(bool continued);
  void Resume();

  DeviceOptions options_;
  Renderer renderer_;
  std::optional<console::Frame> last_;
  InputDecoder decoder_;
  std::deque<console::Key> queued_;
  Clock::time_point lastByte_{};
};

}  // namespace kaldorex::terminal
