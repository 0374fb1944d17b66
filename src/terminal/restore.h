// Giving the terminal back: one routine for every way out, signal handlers
// included.
#pragma once

#include <termios.h>

namespace kaldorex::terminal {

// Remembers the modes to put back on the terminal (`input` for its modes,
// `output` for the reset sequence); from now on RestoreTerminal acts.
void ArmRestore(int input, int output, const termios& original);

// Resets colours, shows the cursor, turns autowrap on, turns bracketed paste
// off and puts the original modes back. Does nothing unless armed, and
// disarms: safe to call twice.
// Never waits long for a terminal that does not read: its queued output is
// discarded so that the restore still reaches it, last. Async-signal-safe:
// precomputed bytes, clock_gettime, fcntl, poll, write(2), tcflush and
// tcsetattr only.
void RestoreTerminal();

}  // namespace kaldorex::terminal
