// The memory file: $XDG_STATE_HOME/kaldorex/memoire.txt, or
// ~/.local/state/kaldorex/memoire.txt, written whole through a temporary
// file in the same folder and a rename, so that it is never half-written.
#pragma once

#include <string>
#include <string_view>

#include "design/kept_memory.h"

namespace kaldorex::terminal {

// The file's path from the two variables (either may be null); a relative
// or empty one is ignored. Empty when neither gives a place.
std::string MemoryFilePath(const char* xdgStateHome, const char* home);

class FileStore : public design::Store {
 public:
  // An empty path stores nothing.
  explicit FileStore(std::string path) : path_(std::move(path)) {}
  std::string Read() override;
  bool Write(std::string_view text) override;
  // The file as it is, kept as memoire.txt.bak: a second name for the same
  // file where it can be, else a copy.
  bool KeepBackup() override;

 private:
  std::string path_;
};

}  // namespace kaldorex::terminal
