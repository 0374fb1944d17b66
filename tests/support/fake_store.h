// A memory store for tests: its text in memory, each hold, read, write and
// backup counted and logged in order, and any of them refused on demand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "design/kept_memory.h"

namespace kaldorex::testing {

// A store in memory that can refuse.
struct FakeStore : design::Store {
  std::string text;
  std::vector<std::string> backups;  // the earliest first
  std::string refusal;               // what Read says of the text
  bool refuseWrite = false, refuseBackup = false, partialBackup = false;
  int writes = 0;
  // "hold", "read", "backup", "write", "release", as they came.
  std::vector<std::string> log;
  // Run at each read, before the text is read: another program writing.
  std::function<void(FakeStore&)> beforeRead;
  design::StoreHold Hold() override {
    log.push_back("hold");
    return design::StoreHold([this] { log.push_back("release"); });
  }
  design::StoredText Read() override {
    log.push_back("read");
    if (beforeRead) beforeRead(*this);
    return {text, refusal};  // an unreadable store has no text
  }
  design::StoreOutcome Write(std::string_view t) override {
    log.push_back("write");
    ++writes;
    if (refuseWrite) return {false, "disque plein", false};
    text = t;
    return {};
  }
  design::StoreOutcome KeepBackup() override {
    log.push_back("backup");
    if (refuseBackup) return {false, "permission refusée", false};
    backups.push_back(partialBackup ? text.substr(0, 8) : text);
    return {true, {}, partialBackup};
  }
};

}  // namespace kaldorex::testing
