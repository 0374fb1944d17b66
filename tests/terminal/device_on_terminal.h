// The device on a terminal as the program sets it up, for the tests' child
// processes: the modes kept for the restore, the signal handlers, raw mode.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "terminal/restore.h"
#include "terminal/signals.h"
#include "terminal/terminal_device.h"

namespace kaldorex::terminal {

// `fd` is the terminal, read and written; a child that cannot set it up
// ends with status 20.
inline TerminalDevice DeviceOnTerminal(int fd) {
  termios original{};
  if (::tcgetattr(fd, &original) < 0) ::_exit(20);
  ArmRestore(fd, fd, original);
  DeviceOptions options;
  options.input = fd;
  options.output = fd;
  options.original = original;
  options.signalPipe = InstallSignalHandlers();
  if (options.signalPipe < 0 || !EnterRawMode(fd, original)) ::_exit(20);
  return TerminalDevice(options);
}

// What gives the terminal back: colours reset, cursor shown, autowrap on,
// bracketed paste off.
inline const std::string kRestore = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?2004l";

// Polls (bounded, 3 s) until `child` ends, its status in `status`; false if
// it did not, and then it is killed so that nothing is left behind.
inline bool WaitForEnd(pid_t child, int& status) {
  pid_t ended = 0;
  for (int i = 0; i < 600 && ended == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ended = ::waitpid(child, &status, WNOHANG);
  }
  if (ended != 0) return true;
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

}  // namespace kaldorex::terminal
