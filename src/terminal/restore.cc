#include "terminal/restore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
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

// How long the terminal may take none of the restore before it counts as
// one that stopped reading.
constexpr int kBlockedMs = 150;

long long NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes the restore behind what is already queued, as long as the terminal
// reads. One that stopped reading would get it after a frame cut anywhere,
// if ever: what is queued is thrown away instead, so that the restore is
// the last thing it reads.
void WriteRestore() {
  const int flags = ::fcntl(gOutput, F_GETFL);
  if (flags >= 0) ::fcntl(gOutput, F_SETFL, flags | O_NONBLOCK);
  const char* bytes = kRestoreBytes.data();
  std::size_t left = kRestoreBytes.size();
  const long long deadline = NowMs() + kBlockedMs;
  bool flushed = false;
  while (left > 0) {
    ssize_t n = ::write(gOutput, bytes, left);
    if (n > 0) {
      bytes += n;
      left -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) break;
    const long long wait = deadline - NowMs();
    if (wait > 0) {
      pollfd out{gOutput, POLLOUT, 0};
      ::poll(&out, 1, static_cast<int>(wait));
      continue;
    }
    if (flushed) break;  // not even an emptied queue takes it
    // The part of the restore already written went with the rest.
    ::tcflush(gOutput, TCOFLUSH);
    flushed = true;
    bytes = kRestoreBytes.data();
    left = kRestoreBytes.size();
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
  WriteRestore();
  // At once, not once the output has drained, which may be never; bytes
  // already written were processed as they were written.
  while (::tcsetattr(gInput, TCSANOW, &gOriginal) < 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  errno = savedErrno;
}

}  // namespace kaldorex::terminal
