// The device on a terminal as the program sets it up, for the tests' child
// processes: the modes kept for the restore, the signal handlers, raw mode.
#pragma once

#include <termios.h>
#include <unistd.h>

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

}  // namespace kaldorex::terminal
