// A memory store for tests: its text in memory, each write and backup
// counted, and either refused on demand.
#pragma once

#include <string>
#include <string_view>

#include "design/kept_memory.h"

namespace kaldorex::testing {

// A store in memory that can refuse.
struct FakeStore : design::Store {
  std::string text, backup;
  bool refuseWrite = false, refuseBackup = false;
  int writes = 0, backups = 0;
  std::string Read() override { return text; }
  bool Write(std::string_view t) override {
    ++writes;
    if (refuseWrite) return false;
    text = t;
    return true;
  }
  bool KeepBackup() override {
    ++backups;
    if (refuseBackup) return false;
    backup = text;
    return true;
  }
};

}  // namespace kaldorex::testing
