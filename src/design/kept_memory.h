// The memory kept between runs: read from a store at start, written back
// whole after every change.
#pragma once

#include <string>
#include <string_view>

#include "design/memory.h"

namespace kaldorex::design {

// Where the memory's text lives: a file, the browser's storage.
class Store {
 public:
  virtual ~Store() = default;
  // The stored text, or its first kMaxMemoryText + 1 bytes when it is
  // longer; empty when there is none or it cannot be read.
  virtual std::string Read() = 0;
  // Replaces the stored text whole, or leaves it as it was and says false.
  virtual bool Write(std::string_view text) = 0;
  // Keeps the stored text, as it is now, as the backup; false when it could
  // not.
  virtual bool KeepBackup() = 0;
};

class KeptMemory {
 public:
  // Reads the store into `memory` (which must be empty) and writes `memory`
  // back after each of its changes. Without a store nothing is read or
  // written. A store that refuses a write is left alone for the rest of the
  // run: the memory then lasts for this run only.
  KeptMemory(Memory& memory, Store* store);
  KeptMemory(const KeptMemory&) = delete;
  KeptMemory& operator=(const KeptMemory&) = delete;
  ~KeptMemory();

  // True while writes still reach the store.
  bool Kept() const { return store_ != nullptr; }

 private:
  void Save();

  Memory& memory_;
  Store* store_;
  // The text read had lines the memory skipped: they go to the backup
  // before the first write over them.
  bool backupDue_ = false;
  std::string written_;
};

}  // namespace kaldorex::design
