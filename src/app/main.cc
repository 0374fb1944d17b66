#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/first_frame.h"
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
  kaldorex::terminal::FileStore store(
      kaldorex::terminal::MemoryFilePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  // The memory file is read once the main menu shows, before its first key
  // acts: a large memory no longer delays the first frame.
  kaldorex::app::RunMemory* memory = nullptr;
  kaldorex::app::AfterFirstFrame device(*platform, [&] {
    if (!fresh) memory->Read(&store);
  });
  kaldorex::console::TextScreen screen(device);
  kaldorex::app::RunMemory runMemory(screen, nullptr);
  memory = &runMemory;
  kaldorex::app::RunScreens(screen, runMemory.Design());
}
