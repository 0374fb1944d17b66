// The program's arguments: none to run, --fresh to run without the memory of
// earlier runs, --help or --version to print and end.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kaldorex::app {

// What the arguments ask for: either run the screens, or print and end.
struct CommandLine {
  bool run = true;
  bool fresh = false;  // an empty memory, and no memory file written
  int status = 0;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// `args` are the arguments after the program name.
CommandLine ReadCommandLine(std::span<const std::string_view> args);

// Reads argv and prints what it asks for; the exit status when the program
// ends here, nothing when the screens should run (`fresh` then says how).
std::optional<int> HandleCommandLine(int argc, const char* const* argv, bool& fresh);

}  // namespace kaldorex::app
