#include "terminal/restore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <string_view>

#include "terminal/sequences.h"

namespace kaldorex::terminal {
namespace {

// Set before arming and only read once armed, so a handler sees them whole.
int gInput = -1;
int gOutput = -1;
termios gOriginal{};
// The bytes that give the terminal back, in one write.
constexpr std::array<std::string_view, 4> kRestoreParts = {
    sequence::kResetAttributes, sequence::kCursorShow, sequence::kAutowrapOn, sequence::kPasteOff};
constexpr std::size_t kRestoreSize = [] {
  std::size_t size = 0;
  for (std::string_view part : kRestoreParts) size += part.size();
  return size;
}();
constexpr std::array<char, kRestoreSize> kRestoreBytes = [] {
  std::array<char, kRestoreSize> bytes{};
  std::size_t at = 0;
  for (std::string_view part : kRestoreParts) {
    for (char c : part) bytes[at++] = c;
  }
  return bytes;
}();

std::atomic<bool> gArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Writes what the terminal takes within a quarter of a second: one that
// stopped reading must not keep the program from ending.
void WriteRaw(const char* bytes, std::size_t left) {
  const int flags = ::fcntl(gOutput, F_GETFL);
  if (flags >= 0) ::fcntl(gOutput, F_SETFL, flags | O_NONBLOCK);
  for (int waits = 0; left > 0 && waits < 5;) {
    ssize_t n = ::write(gOutput, bytes, left);
    if (n > 0) {
      bytes += n;
      left -= static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{gOutput, POLLOUT, 0};
      ::poll(&out, 1, 50);
      ++waits;
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
  if (flags >= 0) ::fcntl(gOutput, F_SETFL, flags);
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
  WriteRaw(kRestoreBytes.data(), kRestoreBytes.size());
  // At once, not once the output has drained, which may be never; bytes
  // already written were processed as they were written.
  while (::tcsetattr(gInput, TCSANOW, &gOriginal) < 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  errno = savedErrno;
}

}  // namespace kaldorex::terminal
