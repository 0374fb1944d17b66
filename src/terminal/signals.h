// The signals the terminal layer answers. Handlers only set flags and wake
// the main loop through a self-pipe (those that end the program also arm a
// timer, for a write already blocked); fatal ones give the terminal back
// first.
#pragma once

namespace kaldorex::terminal {

struct PendingSignals {
  int terminate = 0;  // a signal that ends the program (SIGTERM...), when one arrived
  bool suspend = false;
  bool resume = false;
  bool resize = false;
};

// Installs the handlers; returns the self-pipe's read end, or -1.
int InstallSignalHandlers();

// What arrived since the last call (the break key is kept apart: it stays).
PendingSignals TakePendingSignals();

// The terminating signal that came since the last look, or 0; clears it.
int TakeTerminate();

// True when a SIGCONT came since the last look; clears it.
bool TakeResume();

// True once Ctrl+C has been pressed.
bool BreakPressed();

// Empties the self-pipe after it woke a poll.
void DrainSignalPipe();

// From `milliseconds` on, a blocked system call (a write to a terminal that
// stopped reading) is interrupted, once; 0 cancels.
void InterruptBlockedCallAfter(int milliseconds);

// Puts the suspend handler back after a stop with the default action.
void ReinstallSuspendHandler();

}  // namespace kaldorex::terminal
