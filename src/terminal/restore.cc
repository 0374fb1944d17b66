#include "terminal/restore.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "terminal/renderer.h"

namespace kaldorex::terminal {
namespace {

// Set before arming and only read once armed, so a handler sees them whole.
int gInput = -1;
int gOutput = -1;
termios gOriginal{};
std::atomic<bool> gArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void WriteRaw(const char* bytes, std::size_t left) {
  while (left > 0) {
    ssize_t n = ::write(gOutput, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

void ArmRestore(int input, int output, const termios& original) {
  gInput = input;
  gOutput = output;
  gOriginal = original;
  gArmed.store(true);
}

void RestoreTerminal() {
  if (!gArmed.exchange(false)) return;
  const int savedErrno = errno;
  // From a background process group (our job already reported stopped) the
  // terminal must still be given back, not stop us with SIGTTOU.
  sigset_t ttou, saved;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &saved);
  WriteRaw(kRestoreSequence, sizeof(kRestoreSequence) - 1);
  WriteRaw(kPasteOff, sizeof(kPasteOff) - 1);
  while (::tcsetattr(gInput, TCSADRAIN, &gOriginal) < 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  errno = savedErrno;
}

}  // namespace kaldorex::terminal
