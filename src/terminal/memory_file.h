// The memory file: $XDG_STATE_HOME/kaldorex/memoire.txt, or
// ~/.local/state/kaldorex/memoire.txt, written whole through a temporary
// file beside it and a rename, so that it is never half-written. Through a
// symbolic link, the link's target is the file.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "design/kept_memory.h"

namespace kaldorex::terminal {

// The file's path from the two variables (either may be null); a relative
// or empty one is ignored. Empty when neither gives a place.
std::string MemoryFilePath(const char* xdgStateHome, const char* home);

// An error number as the user reads it: French for those a user meets.
std::string FileErrorText(int error);

// The system calls a store makes on its file; tests pass fakes.
struct FileCalls {
  ssize_t (*read)(int fd, void* data, std::size_t size) = ::read;
  ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
  int (*fsync)(int fd) = ::fsync;
  int (*rename)(const char* from, const char* to) = ::rename;
  int (*link)(const char* from, const char* to) = ::link;
  int (*access)(const char* path, int mode) = ::access;
};

class FileStore : public design::Store {
 public:
  // An empty path stores nothing: there is no folder to use.
  explicit FileStore(std::string path, FileCalls calls = {})
      : path_(std::move(path)), calls_(calls) {}
  // The folder where the file is replaced, locked against the other
  // programs on this memory, tried for up to a second; past that, or where
  // it cannot be locked, the hold is of nothing rather than the program
  // frozen.
  design::StoreHold Hold() override;
  // The first read also removes what interrupted writes left, once old.
  design::StoredText Read() override;
  // The new file keeps the mode of the one it replaces.
  design::StoreOutcome Write(std::string_view text) override;
  // A second name for the file as it is (memoire.txt.bak, then .bak.2,
  // .bak.3...), made at once however large it is; never a copy.
  design::StoreOutcome KeepBackup() override;

 private:
  void RemoveStaleFiles(const std::string& file);

  std::string path_;
  FileCalls calls_;
  bool tidied_ = false;
};

}  // namespace kaldorex::terminal
