// The real device: a POSIX terminal driven with ECMA-48/xterm sequences.
#pragma once

#include <memory>
#include <string>

#include "console/platform.h"

namespace kaldorex::terminal {

// Takes over the terminal on standard input and output (raw mode, signals,
// resize). Returns null and a one-line reason when there is no terminal.
std::unique_ptr<console::Platform> OpenTerminal(std::string& error);

}  // namespace kaldorex::terminal
