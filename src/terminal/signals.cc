#include "terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "terminal/restore.h"

namespace kaldorex::terminal {
namespace {

std::atomic<int> gTerminate{0};
std::atomic<bool> gBreak{false};
std::atomic<bool> gSuspend{false};
std::atomic<bool> gResume{false};
std::atomic<bool> gResize{false};
int gPipeRead = -1;
int gPipeWrite = -1;
// Interrupts a blocked write. It signals SIGURG, whose default is to be
// ignored, so that SIGALRM stays the sender's: it ends the program.
constexpr int kInterruptSignal = SIGURG;
#ifndef __EMSCRIPTEN__
timer_t gInterruptTimer{};
bool gHaveInterruptTimer = false;
#endif

constexpr std::array<int, 5> kFatal = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, kFatal.size()> gPreviousFatal{};

// The other signals whose default action ends the process: answered as
// SIGTERM is, where nothing else (a profiler, say) answers them already.
constexpr int kAlsoTerminating[] = {
    SIGUSR1,   SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP, SIGIO, SIGPIPE,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// How soon a write that blocks after a terminating signal is interrupted.
constexpr int kInterruptMs = 150;

void Wake() {
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] ssize_t n = ::write(gPipeWrite, &byte, 1);
  errno = savedErrno;
}

void OnSignal(int sig) {
  if (sig == kInterruptSignal) return;  // it only had to interrupt a call
  switch (sig) {
    case SIGINT:
      gBreak.store(true);
      break;
    case SIGTSTP:
      gSuspend.store(true);
      break;
    case SIGCONT:
      gResume.store(true);
      break;
    case SIGWINCH:
      gResize.store(true);
      break;
    default:
      gTerminate.store(sig);
      // A write that began after the flag was last looked at, and blocks on
      // a terminal that stopped reading, is interrupted soon.
      InterruptBlockedCallAfter(kInterruptMs);
      break;
  }
  Wake();
}

void OnFatal(int sig, siginfo_t* info, void*) {
  RestoreTerminal();
  // Hand the signal on to what was there before us (the default, or a
  // sanitizer's report).
  for (std::size_t i = 0; i < kFatal.size(); ++i) {
    if (kFatal[i] != sig) continue;
    struct sigaction previous = gPreviousFatal[i];
    if (previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
    ::sigaction(sig, &previous, nullptr);
  }
  // A real fault happens again on return; a sent or raised signal is re-sent.
  if (info == nullptr || info->si_code <= 0 || sig == SIGABRT) ::raise(sig);
}

// `restart`: system calls interrupted by the signal carry on. The signals
// that end the program must not let a write to a terminal that stopped
// reading carry on for ever.
// `onlyDefault`: a signal that already has a handler keeps it.
bool Install(int sig, bool respectIgnored, bool restart = true, bool onlyDefault = false) {
  struct sigaction current {};
  if (::sigaction(sig, nullptr, &current) < 0) return false;
  // A signal ignored by whoever started us stays ignored (nohup and the like).
  if (respectIgnored && current.sa_handler == SIG_IGN) return true;
  if (onlyDefault && current.sa_handler != SIG_DFL) return true;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  return ::sigaction(sig, &action, nullptr) == 0;
}

}  // namespace

int InstallSignalHandlers() {
  int fds[2];
  if (::pipe(fds) < 0) return -1;
  for (int fd : fds) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gPipeRead = fds[0];
  gPipeWrite = fds[1];
  bool ok = true;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM}) ok = Install(sig, true, false) && ok;
  for (int sig : kAlsoTerminating) ok = Install(sig, true, false, true) && ok;
#ifdef SIGRTMIN
  // The real-time signals end the process too. A tool that keeps one for
  // itself (valgrind does) refuses it: that one is left to the tool.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, true, false, true);
#endif
  ok = Install(kInterruptSignal, false, false) && ok;
#ifndef __EMSCRIPTEN__  // no terminal there, and no timers
  if (!gHaveInterruptTimer) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = kInterruptSignal;
    gHaveInterruptTimer = ::timer_create(CLOCK_MONOTONIC, &event, &gInterruptTimer) == 0;
    ok = gHaveInterruptTimer && ok;
  }
#endif
  ok = Install(SIGTSTP, true) && ok;
  for (int sig : {SIGCONT, SIGWINCH}) ok = Install(sig, false) && ok;
  for (std::size_t i = 0; i < kFatal.size(); ++i) {
    struct sigaction action {};
    action.sa_sigaction = OnFatal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    ok = ::sigaction(kFatal[i], &action, &gPreviousFatal[i]) == 0 && ok;
  }
  return ok ? gPipeRead : -1;
}

PendingSignals TakePendingSignals() {
  PendingSignals pending;
  pending.terminate = gTerminate.exchange(0);
  pending.suspend = gSuspend.exchange(false);
  pending.resume = gResume.exchange(false);
  pending.resize = gResize.exchange(false);
  return pending;
}

int TakeTerminate() {
  return gTerminate.exchange(0);
}

bool TakeResume() {
  return gResume.exchange(false);
}

bool BreakPressed() {
  return gBreak.load();
}

void DrainSignalPipe() {
  char buffer[64];
  while (::read(gPipeRead, buffer, sizeof buffer) > 0) {
  }
}

void InterruptBlockedCallAfter(int milliseconds) {
#ifndef __EMSCRIPTEN__
  if (!gHaveInterruptTimer) return;
  itimerspec timer{};
  timer.it_value.tv_sec = milliseconds / 1000;  // 0 disarms it
  timer.it_value.tv_nsec = (milliseconds % 1000) * 1000000L;
  ::timer_settime(gInterruptTimer, 0, &timer, nullptr);  // async-signal-safe
#else
  static_cast<void>(milliseconds);
#endif
}

void ReinstallSuspendHandler() {
  Install(SIGTSTP, false);
}

}  // namespace kaldorex::terminal
