#include "terminal/terminal_platform.h"

namespace kaldorex::terminal {

std::unique_ptr<console::Platform> OpenTerminal(std::string& error) {
  error = "kaldorex: terminal layer not built yet";
  return nullptr;
}

}  // namespace kaldorex::terminal
