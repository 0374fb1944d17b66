#include "terminal/terminal_device.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "terminal/restore.h"
#include "terminal/screen_file.h"
#include "terminal/sequences.h"
#include "terminal/signals.h"

namespace kaldorex::terminal {

namespace {

// Gives back what can be given back without waiting long, then ends with
// the signal's own status.
[[noreturn]] void EndBySignal(int sig) {
  RestoreTerminal();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  std::_Exit(128 + sig);  // only if the default action did not end us
}

// Hands the terminal back and ends with the status of a quit: for a
// terminal that went away, where nothing more can be shown. Nothing is left
// to flush (the memory is written as it changes), so no exit handler runs:
// a sanitizer's leak check, run there, can hang once the terminal has gone.
[[noreturn]] void TerminalGone() {
  RestoreTerminal();
  std::_Exit(0);
}

// How long a terminal may take no output after the break key before it
// counts as one that stopped reading.
constexpr int kBlockedMs = 300;

// Before each write to the terminal: a terminating signal ends the program
// now, rather than after a write that may never finish. After the break
// key the write goes on while the terminal takes output; one that stopped
// reading (Ctrl+S) ends the program as the signal would, and a write that
// blocks half-way is interrupted so that this is looked at again.
void EndIfSignalled(int fd) {
  if (int sig = TakeTerminate()) EndBySignal(sig);
  if (!BreakPressed()) return;
  pollfd out{fd, POLLOUT, 0};
  int ready;
  while ((ready = ::poll(&out, 1, kBlockedMs)) < 0 && errno == EINTR) {
    if (int sig = TakeTerminate()) EndBySignal(sig);
  }
  if (ready == 0) EndBySignal(SIGINT);
  InterruptBlockedCallAfter(kBlockedMs);
}

}  // namespace

bool EnterRawMode(int fd, const termios& original) {
  termios raw = original;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // NOFLSH: Ctrl+C must not throw away a frame on its way to the screen.
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VINTR] = 3;  // Ctrl+C is the break key whatever stty says
  while (::tcsetattr(fd, TCSADRAIN, &raw) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

TerminalDevice::TerminalDevice(const DeviceOptions& options)
    : options_(options),
      renderer_(RenderOptions{options.utf8, options.original.has_value(), options.trueColor}),
      decoder_(options.keyboard) {
  UpdateSize();
}

void TerminalDevice::UpdateSize() {
  winsize size{};
  if (::ioctl(options_.output, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    renderer_.Resize(size.ws_col, size.ws_row);
  }
}

void TerminalDevice::Draw() {
  if (!last_) return;
  std::string bytes = renderer_.Render(*last_);
  if (!bytes.empty()) Write(bytes);
}

void TerminalDevice::Write(std::string_view bytes) {
  const bool written = WriteAll(options_.output, bytes, options_.write, EndIfSignalled);
  if (BreakPressed()) InterruptBlockedCallAfter(0);
  if (!written) TerminalGone();
}

bool TerminalDevice::HandleSignals() {
  PendingSignals pending = TakePendingSignals();
  if (pending.terminate) EndBySignal(pending.terminate);
  bool repaint = false;
  if (pending.suspend) {
    // A SIGCONT already here means the rest of the job was stopped and
    // continued before we got round to it: no stop, or nobody would wake us.
    Suspend(pending.resume);
    repaint = true;
    PendingSignals meanwhile = TakePendingSignals();
    if (meanwhile.terminate) EndBySignal(meanwhile.terminate);
    pending.resize = pending.resize || meanwhile.resize;
  } else if (pending.resume) {
    Resume();
    repaint = true;
  }
  if (pending.resize) {
    UpdateSize();
    renderer_.Invalidate();
    repaint = true;
  }
  // The size notice is ours: no output of the program, where the break
  // would act, comes while it shows.
  if (last_ && renderer_.TooSmall() && BreakPressed()) Exit(*last_, 0);
  return repaint;
}

void TerminalDevice::Present(const console::Frame& frame) {
  HandleSignals();
  last_ = frame;
  Draw();  // one write for the whole difference
}

void TerminalDevice::CollectKeys(std::deque<console::Key>& keys, bool wait) {
  CollectKeysUntil(keys, wait ? std::numeric_limits<double>::infinity() : 0);
}

double TerminalDevice::Now() {
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void TerminalDevice::CollectKeysUntil(std::deque<console::Key>& keys, double deadline) {
  for (;;) {
    // The signal pipe is emptied before the flags are read, so that a signal
    // arriving after this look (during the repaint, say) wakes the wait.
    Pump(0);
    if (HandleSignals()) Draw();
    CheckPendingTimeout();
    if (!queued_.empty()) break;
    const double left = deadline - Now();
    if (!(left > 0)) break;
    // Rounded up, so that the last fraction of a millisecond is not spun.
    int timeoutMs = std::isinf(left) ? -1 : static_cast<int>(std::ceil(left * 1000));
    if (decoder_.Pending()) {
      timeoutMs = timeoutMs < 0 ? PendingRemainingMs() : std::min(timeoutMs, PendingRemainingMs());
    }
    Pump(timeoutMs);
  }
  if (renderer_.TooSmall()) queued_.clear();  // a lone Esc's timeout at the notice
  // Bounded as it was read; the caller bounds its own queue.
  for (console::Key& key : queued_) keys.push_back(std::move(key));
  queued_.clear();
}

void TerminalDevice::Sleep(double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(seconds > 0 ? seconds : 0));
  for (;;) {
    if (HandleSignals()) Draw();
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) break;
    // Rounded up, so that the last fraction of a millisecond is not spun.
    int timeoutMs =
        static_cast<int>(std::ceil(std::chrono::duration<double, std::milli>(left).count()));
    if (decoder_.Pending()) timeoutMs = std::min(timeoutMs, PendingRemainingMs());
    Pump(timeoutMs);
    CheckPendingTimeout();
  }
}

console::ScreenSave TerminalDevice::SaveScreenText(std::string_view text) {
  return WriteScreenFile(text, std::time(nullptr));
}

bool TerminalDevice::BreakRequested() {
  return BreakPressed();
}

void TerminalDevice::Pump(int timeoutMs) {
  pollfd fds[2] = {{options_.input, POLLIN, 0}, {options_.signalPipe, POLLIN, 0}};
  const nfds_t count = options_.signalPipe >= 0 ? 2 : 1;
  int ready = ::poll(fds, count, timeoutMs);
  if (ready <= 0) return;  // timeout, or a signal: its flag is read next
  if (count == 2 && (fds[1].revents & POLLIN)) DrainSignalPipe();
  if (fds[0].revents & POLLIN) {
    ReadInput();
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    EndOfInput();
  }
}

void TerminalDevice::ReadInput() {
  unsigned char buffer[512];
  ssize_t n = ::read(options_.input, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n <= 0) EndOfInput();
  for (ssize_t i = 0; i < n; ++i) {
    decoder_.Feed(buffer[i], queued_);
    if (queued_.size() > console::kMaxTypeAhead) queued_.pop_back();
  }
  // Keys typed at the size notice would act on a screen nobody sees.
  if (renderer_.TooSmall()) queued_.clear();
  if (decoder_.Pending()) lastByte_ = Clock::now();
}

int TerminalDevice::PendingRemainingMs() const {
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastByte_);
  auto left = decoder_.TimeoutMs() - static_cast<int>(waited.count());
  return left > 0 ? left : 0;
}

void TerminalDevice::CheckPendingTimeout() {
  if (!decoder_.Pending() || PendingRemainingMs() > 0) return;
  decoder_.Timeout(queued_);
  // The rest of a paste that timed out has a silence of its own to wait.
  if (decoder_.Pending()) lastByte_ = Clock::now();
}

void TerminalDevice::EndOfInput() {
  // The input went away: end as a quit does, with the screen cleared (if the
  // output is still there to clear).
  std::string clear(sequence::kResetAttributes);
  clear += sequence::kHomeAndClear;
  Write(clear);
  TerminalGone();
}

void TerminalDevice::Suspend(bool continued) {
  if (!options_.original) return;
  // The shell's messages go to the bottom line; everything is redrawn later.
  Write(sequence::kBottomLeft);
  RestoreTerminal();
  if (!continued && !TakeResume()) {
    ::signal(SIGTSTP, SIG_DFL);
    ::raise(SIGTSTP);  // stops here until SIGCONT
    ReinstallSuspendHandler();
  }
  // `kill %1` sends SIGTERM then SIGCONT: the end wins over the resume, whose
  // first tcsetattr from the background would stop us again.
  if (int sig = TakeTerminate()) EndBySignal(sig);
  Resume();
}

void TerminalDevice::Resume() {
  if (options_.original) {
    // Only a terminal that is gone refuses its modes.
    if (!EnterRawMode(options_.input, *options_.original)) TerminalGone();
    ArmRestore(options_.input, options_.output, *options_.original);
  }
  UpdateSize();
  renderer_.Invalidate();  // the redraw asks for bracketed paste again
}

void TerminalDevice::Exit(const console::Frame& frame, int status) {
  // After a break the screen stays, and the shell's prompt goes below it.
  Write(renderer_.RenderFinal(frame, BreakPressed()));
  // Keys typed after a break are not the shell's.
  if (BreakPressed() && options_.original) ::tcflush(options_.input, TCIFLUSH);
  RestoreTerminal();
  std::exit(status);
}

}  // namespace kaldorex::terminal
