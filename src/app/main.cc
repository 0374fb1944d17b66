#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/run_memory.h"
#include "app/screens.h"
#include "terminal/memory_file.h"
#include "terminal/terminal_platform.h"

int main(int argc, char** argv) {
  bool fresh = false;
  if (auto status = kaldorex::app::HandleCommandLine(argc, argv, fresh)) return *status;
  std::string error;
  auto platform = kaldorex::terminal::OpenTerminal(error);
  if (!platform) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  kaldorex::console::TextScreen screen(*platform);
  kaldorex::terminal::FileStore store(
      kaldorex::terminal::MemoryFilePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  kaldorex::app::RunMemory memory(screen, fresh ? nullptr : &store);
  kaldorex::app::RunScreens(screen, memory.Design());
}
