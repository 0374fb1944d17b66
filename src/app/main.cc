#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/screens.h"
#include "terminal/terminal_platform.h"

int main(int argc, char** argv) {
  if (auto status = kaldorex::app::HandleCommandLine(argc, argv)) return *status;
  std::string error;
  auto platform = kaldorex::terminal::OpenTerminal(error);
  if (!platform) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  kaldorex::console::TextScreen screen(*platform);
  kaldorex::app::RunScreens(screen);
}
